#pragma once
// Zones a calendar file defines itself (VTIMEZONE with its STANDARD and
// DAYLIGHT observances: DTSTART, TZOFFSETFROM, TZOFFSETTO, RRULE, RDATE),
// and the VTIMEZONE this library writes for a zone it knows.
#include <memory>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_zone.h"

struct VTimeZoneReading {
    // Null when the component has no observance with an offset.
    std::unique_ptr<TimeZoneRules> rules;
    // False when no observance says when it starts (some writers leave
    // DTSTART out): the rules then hold the standard offset all year, and a
    // built-in zone of the same name knows better.
    bool complete = false;
};

VTimeZoneReading ReadVTimeZone(const IcalComponent& vtimezone);

// A VTIMEZONE for a rule zone: one STANDARD observance, or STANDARD and
// DAYLIGHT with yearly rules, starting in 1970.
IcalComponent BuildVTimeZone(const RuleTimeZone& zone);
