#pragma once
// Series: the components that share a UID (the master with its RRULE,
// RDATE and EXDATE, and the overrides with RECURRENCE-ID), and their
// occurrences in a range of the caller's wall clock. The rule runs in the
// series' own zone; the results are given in the caller's. Overrides may
// come before their master in a file, or without one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_item.h"
#include "kit/formats/icalendar_zones.h"

struct IcalSeries {
    std::string uid;
    const IcalComponent* master = nullptr;  // null when only overrides came
    std::vector<const IcalComponent*> overrides;
};

// The series of the calendar's components of one kind ("VEVENT" or
// "VTODO"), in the order their first component comes. A component without
// UID is a series of its own.
std::vector<IcalSeries> CollectSeries(const IcalComponent& calendar, std::string_view componentName);

// A span of the caller's wall clock, `to` excluded.
struct CivilRange {
    CivilDateTime from;
    CivilDateTime to;
};

struct IcalOccurrence {
    const IcalComponent* component = nullptr;  // the master, or the override that replaces this occurrence
    IcalDateTime recurrenceId;                 // the occurrence's original start, in the master's form
    IcalDateTime start;                        // its start as the series writes it (its own zone)
    CivilDateTime localStart;                  // on the caller's clock; all-day: the date's midnight
    CivilDateTime localEnd;                    // end excluded; all-day: the midnight after the last day
    int64_t startUtc = 0;
    int64_t endUtc = 0;
    bool allDay = false;
    bool isOverride = false;
    bool cancelled = false;  // STATUS:CANCELLED
};

struct IcalExpansion {
    std::vector<IcalOccurrence> occurrences;  // by start
    bool truncated = false;                   // a limit stopped it before the range's end
    bool ruleNotUnderstood = false;           // the RRULE has parts not expanded: the first start only
};

// The most occurrences one expansion gives.
inline constexpr size_t kMaxOccurrences = 10000;

// The occurrences that overlap the range (one that has no length counts
// when it starts inside). An occurrence moved by an override shows where
// the override puts it; one in EXDATE does not show.
IcalExpansion ExpandSeries(const IcalSeries& series, const CalendarZones& zones, const TimeZoneRules& callerZone,
                           const CivilRange& range, size_t limit = kMaxOccurrences);

// The first occurrence that starts at or after `from` (caller's clock).
std::optional<IcalOccurrence> NextOccurrence(const IcalSeries& series, const CalendarZones& zones,
                                             const TimeZoneRules& callerZone, const CivilDateTime& from);

// When an alarm of an occurrence goes off (seconds since 1970 UTC).
int64_t AlarmInstant(const AlarmTrigger& trigger, const IcalOccurrence& occurrence, const CalendarZones& zones,
                     const TimeZoneRules& callerZone);
