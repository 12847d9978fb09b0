#pragma once
// The alarms of a calendar's events or to-dos that go off in a span of
// time, for a tool to make its reminders from. Platform-free.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/icalendar_series.h"

struct DueAlarm {
    IcalOccurrence occurrence;     // the occurrence the alarm belongs to
    const IcalComponent* alarm = nullptr;
    int64_t dueUtc = 0;
    // UID, the occurrence's original start and the alarm's place in its
    // component: "uid/20261224T190000/0" (a date: "uid/20261224/0").
    std::string key;
};

// The alarms that show something (ACTION DISPLAY or AUDIO, or none given)
// of the components named `componentName` ("VEVENT", "VTODO") whose instant
// lies in [fromUtc, toUtc), by instant. Cancelled occurrences and finished
// to-dos (COMPLETED, or STATUS COMPLETED) give none.
std::vector<DueAlarm> AlarmsDueBetween(const IcalComponent& calendar, std::string_view componentName,
                                       const CalendarZones& zones, const TimeZoneRules& callerZone, int64_t fromUtc,
                                       int64_t toUtc);
