#pragma once
// The zones a calendar's times name: its own VTIMEZONEs first, then the
// built-in table. A TZID neither knows is read on the caller's clock, like
// a floating time, so an event still shows at the time it was written.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_zone.h"

class CalendarZones {
  public:
    CalendarZones() = default;
    // Reads the calendar's VTIMEZONE components (the calendar itself need
    // not outlive this object).
    explicit CalendarZones(const IcalComponent& calendar);
    CalendarZones(CalendarZones&&) = default;
    CalendarZones& operator=(CalendarZones&&) = default;

    // The rules for a TZID, or null when nothing knows it. A VTIMEZONE that
    // does not say when its observances start gives way to a built-in zone
    // of the same name. Not for use from two threads at once (it remembers
    // the built-in zones it was asked for).
    const TimeZoneRules* Find(std::string_view tzid) const;

  private:
    struct Entry {
        std::string tzid;
        std::unique_ptr<TimeZoneRules> rules;
    };
    const TimeZoneRules* Lookup(const std::vector<Entry>& entries, std::string_view tzid) const;

    std::vector<Entry> own_;
    mutable std::vector<Entry> builtIn_;
};

// The instant of a date-time (seconds since 1970 UTC): UTC as written, a
// zoned time in its zone, and a floating time, a date (its midnight) or a
// time in an unknown zone on the caller's clock.
int64_t IcalInstant(const IcalDateTime& time, const CalendarZones& zones, const TimeZoneRules& callerZone);

// The wall-clock time of an instant in the zone a date-time is written in
// (its TZID's zone; the caller's clock for floating times and unknown zones).
CivilDateTime WallTimeIn(const IcalDateTime& like, int64_t utcSeconds, const CalendarZones& zones,
                         const TimeZoneRules& callerZone);

// The rules a date-time runs on: its zone, or the caller's; UTC for UTC.
const TimeZoneRules& ZoneOf(const IcalDateTime& time, const CalendarZones& zones, const TimeZoneRules& callerZone);
