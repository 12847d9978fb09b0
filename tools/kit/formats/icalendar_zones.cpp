// Resolving TZIDs, and date-times to instants.
#include "kit/formats/icalendar_zones.h"

#include "kit/formats/content_line.h"
#include "kit/formats/icalendar_vtimezone.h"
#include "kit/formats/icalendar_zone_table.h"

namespace {

// The zone ZoneOf hands back for UTC times; it lives for the whole program, so the reference
// returned outlives any CalendarZones.
const FixedOffsetZone kUtc("UTC", 0);

}  // namespace

CalendarZones::CalendarZones(const IcalComponent& calendar) {
    for (const IcalComponent& child : calendar.components) {
        if (!child.Is("VTIMEZONE")) continue;
        const IcalProperty* tzid = child.Find("TZID");
        // Only the first VTIMEZONE with a given TZID is kept; a later one with exactly the same
        // TZID is skipped.
        if (!tzid || Lookup(own_, tzid->Value())) continue;
        VTimeZoneReading reading = ReadVTimeZone(child);
        // A VTIMEZONE that yields no rules is not recorded, so Find falls through to the built-in
        // table for its TZID.
        if (!reading.rules) continue;
        if (!reading.complete) {
            // Incomplete rules are kept as they are when the table does not know the name.
            if (std::unique_ptr<TimeZoneRules> builtIn = FindBuiltInZone(tzid->Value())) reading.rules = std::move(builtIn);
        }
        own_.push_back(Entry{std::string(tzid->Value()), std::move(reading.rules)});
    }
}

const TimeZoneRules* CalendarZones::Lookup(const std::vector<Entry>& entries, std::string_view tzid) const {
    for (const Entry& entry : entries)
        if (entry.tzid == tzid) return entry.rules.get();
    return nullptr;
}

const TimeZoneRules* CalendarZones::Find(std::string_view tzid) const {
    if (const TimeZoneRules* rules = Lookup(own_, tzid)) return rules;
    // An exact match wins first; only then does a TZID that differs in ASCII case match, and the
    // first such own zone is taken.
    for (const Entry& entry : own_)
        if (EqualsIgnoringAsciiCase(entry.tzid, tzid)) return entry.rules.get();
    // The cache is matched exactly, so "us/eastern" and "US/Eastern" become separate entries.
    if (const TimeZoneRules* rules = Lookup(builtIn_, tzid)) return rules;
    std::unique_ptr<TimeZoneRules> builtIn = FindBuiltInZone(tzid);
    const TimeZoneRules* found = builtIn.get();
    // Unknown names are remembered too, so they are looked for once.
    builtIn_.push_back(Entry{std::string(tzid), std::move(builtIn)});
    // The pointer stays valid as builtIn_ grows, because the vector moves the unique_ptr but not
    // the zone it owns.
    return found;
}

const TimeZoneRules& ZoneOf(const IcalDateTime& time, const CalendarZones& zones, const TimeZoneRules& callerZone) {
    if (time.form == IcalTimeForm::Utc) return kUtc;
    if (time.form == IcalTimeForm::Zoned)
        if (const TimeZoneRules* rules = zones.Find(time.tzid)) return *rules;
    return callerZone;
}

int64_t IcalInstant(const IcalDateTime& time, const CalendarZones& zones, const TimeZoneRules& callerZone) {
    // The civil fields of a UTC time already are UTC, so no zone rules are needed.
    if (time.form == IcalTimeForm::Utc) return CivilToSeconds(time.Civil());
    return ZoneOf(time, zones, callerZone).CivilToUtc(time.Civil());
}

CivilDateTime WallTimeIn(const IcalDateTime& like, int64_t utcSeconds, const CalendarZones& zones,
                         const TimeZoneRules& callerZone) {
    // `like` supplies only the zone; its own date and time are not used.
    return ZoneOf(like, zones, callerZone).UtcToCivil(utcSeconds);
}
