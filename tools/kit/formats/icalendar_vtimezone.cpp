// Offsets from a file's own VTIMEZONE, and writing one for a known zone.
#include "kit/formats/icalendar_vtimezone.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "kit/formats/icalendar_recurrence.h"

namespace {

// One STANDARD or DAYLIGHT child as ReadVTimeZone reads it. start and untilWall are on the wall
// clock in force before the change, the clock at offsetFrom. A rule is kept only when hasStart is
// true, because its occurrences are counted from start.
struct Observance {
    int offsetFrom = 0;
    int offsetTo = 0;
    bool hasStart = false;
    bool standard = true;
    CivilDateTime start;
    std::optional<RecurrenceRule> rule;
    std::optional<CivilDateTime> untilWall;
};

// An onset: the instant an observance begins and the offset from then on.
struct Onset {
    // Seconds since 1970-01-01 UTC at which offsetTo takes effect.
    int64_t utc;
    int offsetTo;
};

// Offsets come from two sources: onsets_, the fixed instants of each DTSTART and RDATE, and each
// observance's RRULE, expanded near the asked instant. The later candidate at or before the
// instant wins. Before any onset, the zone is at initialOffset_.
class VTimeZoneRules : public TimeZoneRules {
  public:
    VTimeZoneRules(std::string id, std::vector<Observance> observances, std::vector<Onset> onsets)
        : id_(std::move(id)), observances_(std::move(observances)), onsets_(std::move(onsets)) {
        // Sorted so that UtcOffsetAt can binary-search for the last onset at or before an instant.
        std::sort(onsets_.begin(), onsets_.end(), [](const Onset& a, const Onset& b) { return a.utc < b.utc; });
        // Before the first onset the zone keeps the offset it came from.
        initialOffset_ = observances_.front().offsetFrom;
        // The observance whose DTSTART instant is earliest gives the starting offset, and the
        // strict < keeps the earlier one in the list on a tie. Example: DAYLIGHT 19700329T020000
        // from +0100 is 01:00 UTC on 29 March, and STANDARD 19701025T030000 from +0200 is 01:00
        // UTC on 25 October, so initialOffset_ is +0100.
        int64_t earliest = INT64_MAX;
        for (const Observance& observance : observances_) {
            if (!observance.hasStart) continue;
            int64_t utc = CivilToSeconds(observance.start) - observance.offsetFrom;
            if (utc < earliest) {
                earliest = utc;
                initialOffset_ = observance.offsetFrom;
            }
        }
    }

    int UtcOffsetAt(int64_t utcSeconds) const override {
        int64_t bestUtc = INT64_MIN;
        int offset = initialOffset_;
        // upper_bound finds the first onset strictly after the instant, so its predecessor is the
        // latest one at or before it. An onset exactly at utcSeconds therefore already applies.
        auto later = std::upper_bound(onsets_.begin(), onsets_.end(), utcSeconds,
                                      [](int64_t value, const Onset& onset) { return value < onset.utc; });
        if (later != onsets_.begin()) {
            bestUtc = std::prev(later)->utc;
            offset = std::prev(later)->offsetTo;
        }
        // A rule onset replaces the current candidate only when it is strictly later, so on a tie
        // the one found first keeps its offset. Example for 2024-07-01 00:00 UTC: DAYLIGHT (from
        // +0100, last Sunday of March 02:00) gives 01:00 UTC on 31 March 2024. STANDARD (from
        // +0200, last Sunday of October 03:00) gives 01:00 UTC on 29 October 2023. March is later,
        // so the offset is +0200.
        for (const Observance& observance : observances_) {
            if (!observance.rule || !observance.hasStart) continue;
            // The latest onset of the rule at or before the instant, looked
            // for from a little over a year before it.
            CivilDateTime wall = SecondsToCivil(utcSeconds + observance.offsetFrom);
            RecurrenceIterator onsets(*observance.rule, observance.start, observance.untilWall);
            // Four hundred days is longer than a year, so a yearly rule has an occurrence in the
            // window before the instant. The extra day at the end keeps the instant's own
            // wall-clock day inside.
            onsets.SkipTo(AddDays(wall, -400));
            onsets.StopAfter(AddDays(wall, 1));
            CivilDateTime onset;
            while (onsets.Next(&onset)) {
                int64_t utc = CivilToSeconds(onset) - observance.offsetFrom;
                // The loop stops at the first onset past the instant, so it relies on the iterator
                // yielding occurrences in increasing order.
                if (utc > utcSeconds) break;
                if (utc > bestUtc) {
                    bestUtc = utc;
                    offset = observance.offsetTo;
                }
            }
        }
        return offset;
    }

    std::string Id() const override { return id_; }

  private:
    std::string id_;
    std::vector<Observance> observances_;
    std::vector<Onset> onsets_;
    int initialOffset_ = 0;
};

}  // namespace

// The result's rules are null when no child has a readable TZOFFSETTO. They are a fixed offset
// when no child has a DTSTART. Otherwise they are VTimeZoneRules, with complete set.
VTimeZoneReading ReadVTimeZone(const IcalComponent& vtimezone) {
    VTimeZoneReading reading;
    std::vector<Observance> observances;
    std::vector<Onset> onsets;
    for (const IcalComponent& child : vtimezone.components) {
        bool standard = child.Is("STANDARD");
        if (!standard && !child.Is("DAYLIGHT")) continue;
        Observance observance;
        observance.standard = standard;
        const IcalProperty* to = child.Find("TZOFFSETTO");
        // A child without a readable TZOFFSETTO is dropped entirely. A missing or unreadable
        // TZOFFSETFROM falls back to TZOFFSETTO, which gives a change with no jump.
        if (!to || !ParseUtcOffset(to->Value(), &observance.offsetTo)) continue;
        const IcalProperty* from = child.Find("TZOFFSETFROM");
        if (!from || !ParseUtcOffset(from->Value(), &observance.offsetFrom)) observance.offsetFrom = observance.offsetTo;
        IcalDateTime start;
        if (const IcalProperty* dtstart = child.Find("DTSTART");
            dtstart && ParseIcalDateTime(dtstart->Value(), dtstart->Parameter("VALUE"), "", &start)) {
            observance.hasStart = true;
            observance.start = start.Civil();
            // A start written in UTC is an instant; the rule runs on the wall clock before the change.
            if (start.form == IcalTimeForm::Utc)
                observance.start = SecondsToCivil(CivilToSeconds(start.Civil()) + observance.offsetFrom);
            // DTSTART is itself an onset. 19700329T020000 with offsetFrom +0100 (3600) gives 01:00
            // UTC.
            onsets.push_back({CivilToSeconds(observance.start) - observance.offsetFrom, observance.offsetTo});
        }
        for (const IcalProperty* rdate : child.FindAll("RDATE")) {
            for (const std::string& item : SplitEscaped(rdate->Value(), ',')) {
                IcalPeriod period;
                if (!ParseIcalPeriod(item, rdate->Parameter("VALUE"), "", &period)) continue;
                int64_t seconds = CivilToSeconds(period.start.Civil());
                // An RDATE in UTC is already an instant. Any other form is read on the clock
                // before the change. Items that fail to parse are skipped, and a period's end or
                // duration is not used.
                onsets.push_back({period.start.form == IcalTimeForm::Utc ? seconds : seconds - observance.offsetFrom,
                                  observance.offsetTo});
            }
        }
        // When the RRULE fails to parse or is not Understood(), the observance is still kept, with
        // only its DTSTART and RDATE onsets.
        if (const IcalProperty* rrule = child.Find("RRULE"); rrule && observance.hasStart) {
            RecurrenceRule rule;
            std::string problem;
            if (ParseRecurrenceRule(rrule->Value(), &rule, &problem) && rule.Understood()) {
                if (rule.until) {
                    CivilDateTime until = rule.until->Civil();
                    if (rule.until->form == IcalTimeForm::Utc) {
                        // A UTC UNTIL is moved onto the same wall clock as the occurrences so the
                        // two compare directly.
                        until = SecondsToCivil(CivilToSeconds(until) + observance.offsetFrom);
                    } else if (rule.until->IsDate()) {
                        // A date UNTIL covers that whole day, so an occurrence at any time on it
                        // still counts.
                        until.hour = 23, until.minute = 59, until.second = 59;
                    }
                    observance.untilWall = until;
                }
                observance.rule = rule;
            }
        }
        observances.push_back(observance);
    }
    if (observances.empty()) return reading;
    bool anyStart = std::any_of(observances.begin(), observances.end(), [](const Observance& o) { return o.hasStart; });
    std::string id;
    if (const IcalProperty* tzid = vtimezone.Find("TZID")) id = std::string(tzid->Value());
    // With no DTSTART nothing says when changes happen, so a single offset is used: the TZOFFSETTO
    // of the first STANDARD child, or of the first child when there is none. complete stays false.
    if (!anyStart) {
        auto standard = std::find_if(observances.begin(), observances.end(), [](const Observance& o) { return o.standard; });
        int offset = (standard != observances.end() ? *standard : observances.front()).offsetTo;
        reading.rules = std::make_unique<FixedOffsetZone>(id, offset);
        return reading;
    }
    reading.complete = true;
    reading.rules = std::make_unique<VTimeZoneRules>(id, std::move(observances), std::move(onsets));
    return reading;
}

namespace {

// DTSTART falls on the rule's day in 1970 at localSeconds, written floating. For example, 10800
// gives 03:00:00. Without a rule, DTSTART is 1970-01-01 00:00 and no RRULE is added.
IcalComponent Observe(const char* name, int offsetFrom, int offsetTo, const ZoneTransitionRule* rule) {
    IcalComponent observance = IcalComponent::Make(name);
    CivilDateTime start = CivilDate(1970, 1, 1);
    if (rule) {
        int64_t day = TransitionDay(*rule, 1970);
        CivilFromDays(day, &start.year, &start.month, &start.day);
        start.hour = rule->localSeconds / 3600;
        start.minute = rule->localSeconds / 60 % 60;
        start.second = rule->localSeconds % 60;
    }
    observance.Add(IcalProperty::Make("DTSTART", FormatIcalDateTimeValue(MakeIcalFloating(start))));
    if (rule) {
        RecurrenceRule yearly;
        yearly.frequency = RecurrenceFrequency::Yearly;
        yearly.byMonth = {rule->month};
        // Week 5 becomes -1 in BYDAY (the last such weekday, e.g. -1SU), and weeks 1 to 4 stay the
        // Nth weekday. TransitionDay also reads week 5 as the last one, so DTSTART lands on an
        // occurrence of the RRULE.
        yearly.byDay = {RecurrenceWeekday{rule->week >= 5 ? -1 : rule->week, rule->weekday}};
        observance.Add(IcalProperty::Make("RRULE", FormatRecurrenceRule(yearly)));
    }
    observance.Add(IcalProperty::Make("TZOFFSETFROM", FormatUtcOffset(offsetFrom)));
    observance.Add(IcalProperty::Make("TZOFFSETTO", FormatUtcOffset(offsetTo)));
    return observance;
}

}  // namespace

// Each observance runs from the other observance's offset to its own. A zone without summer time
// gets one STANDARD whose TZOFFSETFROM and TZOFFSETTO are both the standard offset.
IcalComponent BuildVTimeZone(const RuleTimeZone& zone) {
    IcalComponent vtimezone = IcalComponent::Make("VTIMEZONE");
    vtimezone.Add(IcalProperty::Make("TZID", zone.Id()));
    if (!zone.HasDaylightTime()) {
        vtimezone.AddComponent(Observe("STANDARD", zone.StandardOffset(), zone.StandardOffset(), nullptr));
        return vtimezone;
    }
    vtimezone.AddComponent(Observe("STANDARD", zone.DaylightOffset(), zone.StandardOffset(), &zone.StandardStart()));
    vtimezone.AddComponent(Observe("DAYLIGHT", zone.StandardOffset(), zone.DaylightOffset(), &zone.DaylightStart()));
    return vtimezone;
}
