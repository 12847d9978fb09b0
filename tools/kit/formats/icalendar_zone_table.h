#pragma once
// The zones this library knows without a VTIMEZONE: their current rules by
// IANA name (with common aliases), Windows zone name and Windows display
// name ("(UTC-05:00) Eastern Time (US & Canada)", also the older "(GMT...)"
// form), as calendar programs write them in TZID.
#include <cstddef>
#include <memory>
#include <string_view>

#include "kit/formats/icalendar_zone.h"

struct ZoneTableEntry {
    const char* id;                // IANA name
    const char* windowsId;         // "" when Windows names another zone for it
    const char* displayName;       // Windows display name after its "(UTC+09:00) ", or ""
    const char* olderDisplayName;  // a former display name, or ""
    int standardMinutes;           // east of UTC
    int daylightMinutes;
    ZoneTransitionRule daylightStart;  // month 0 where there is no summer time
    ZoneTransitionRule standardStart;
};

size_t ZoneTableSize();
const ZoneTableEntry& ZoneTableAt(size_t index);

// The entry for a TZID: an IANA name or alias ("US/Eastern"), one with a
// writer's prefix ("/mozilla.org/20050126_1/Europe/Paris"), a Windows zone
// name ("Tokyo Standard Time") or display name; ASCII case is ignored.
const ZoneTableEntry* FindZoneTableEntry(std::string_view name);

// The rules of an entry, named by its IANA name.
std::unique_ptr<RuleTimeZone> MakeTableZone(const ZoneTableEntry& entry);

// The zone a TZID names without a VTIMEZONE: a table entry, else a fixed
// offset read from a display name's "(UTC+05:45)" prefix; null when the
// name says nothing this library knows.
std::unique_ptr<TimeZoneRules> FindBuiltInZone(std::string_view name);
