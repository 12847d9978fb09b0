#pragma once
// Changes to series the way calendars store them, for "this occurrence
// only", "this and the following ones" and "all", and moving whole series
// between calendars (import, export, sync of one event). Series are named
// by UID and occurrences by their RECURRENCE-ID (the original start), so
// no pointer into the calendar has to outlive a change; pointers returned
// are valid until the calendar's components change again.
#include <cstddef>
#include <string_view>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_value.h"
#include "kit/formats/icalendar_zones.h"

// The master of a series (the component with the UID and no
// RECURRENCE-ID), or null.
IcalComponent* FindSeriesMaster(IcalComponent& calendar, std::string_view uid);

// "This occurrence only", deleted: an EXDATE on the master in its DTSTART's
// form, and the override of that occurrence, if any, removed. False when
// the series has no master.
bool ExcludeOccurrence(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                       const CalendarZones& zones, const TimeZoneRules& callerZone);

// "This occurrence only", changed: the override to change (the one there,
// or a copy of the master without its repeat, with RECURRENCE-ID and its
// start and end moved to the occurrence, and the DTSTAMP given). Null when
// the series has no master.
IcalComponent* OverrideOccurrence(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                                  const IcalDateTime& stamp, const CalendarZones& zones,
                                  const TimeZoneRules& callerZone);

// "This and the following ones", deleted: the series ends before the
// occurrence (UNTIL just before it instead of COUNT); later RDATE, EXDATE
// and overrides go. False when the series has no master.
bool EndSeriesBefore(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                     const CalendarZones& zones, const TimeZoneRules& callerZone);

// "This and the following ones", changed: the series ends before the
// occurrence and a copy of it, with the new UID and the DTSTAMP given,
// starts there (its COUNT less the occurrences before; RDATE, EXDATE and
// overrides from there on move to it). Returns the new master; when the
// occurrence is the series' first, nothing is split and the master itself
// is returned. Null when the series has no master.
IcalComponent* SplitSeries(IcalComponent& calendar, std::string_view uid, const IcalDateTime& recurrenceId,
                           std::string_view newUid, const IcalDateTime& stamp, const CalendarZones& zones,
                           const TimeZoneRules& callerZone);

// Every component of the UID removed; how many.
size_t RemoveSeries(IcalComponent& calendar, std::string_view uid);

// One series as a calendar of its own (for sending one event or to-do):
// VERSION, PRODID and CALSCALE, the VTIMEZONEs it names, and its components.
IcalDocument ExtractSeries(const IcalComponent& calendar, std::string_view uid);

struct IcalImportCounts {
    size_t added = 0;    // series new to the calendar
    size_t updated = 0;  // series whose UID was there already, replaced
};

// The components of one kind ("VEVENT", "VTODO") of `source` into `target`:
// a series whose UID is there already replaces it instead of doubling it;
// VTIMEZONEs they name come along when the target lacks them.
IcalImportCounts ImportComponents(IcalComponent& target, const IcalComponent& source, std::string_view componentName);

// Adds a VTIMEZONE for a zone the built-in table knows when the calendar
// has none of that TZID, so other programs read its times. True when added.
bool EnsureTimeZone(IcalComponent& calendar, std::string_view tzid);
