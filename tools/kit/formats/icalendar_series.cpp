// Grouping components into series and expanding their occurrences.
#include "kit/formats/icalendar_series.h"

#include <algorithm>
#include <cstdlib>

#include "kit/formats/icalendar_recurrence.h"

namespace {

// How long each occurrence lasts: a span of the wall clock (DTEND in the
// same zone as DTSTART, or a date), an exact span (DTEND in another zone),
// or a DURATION (calendar days on the wall clock, then exact seconds).
struct Length {
    // Wall adds seconds on the start's wall clock, and Exact adds seconds to the UTC instant.
    // Nominal adds days on the wall clock and then seconds to the instant. Only Nominal uses days.
    enum class Kind { Wall, Exact, Nominal } kind = Kind::Wall;
    int64_t seconds = 0;
    int64_t days = 0;

    // A rough size in seconds, used only to widen the search window: one day and two hours gives
    // 86400 + 7200 = 93600.
    int64_t Estimate() const { return std::llabs(seconds) + std::llabs(days) * 86400; }
};

std::optional<IcalDateTime> BaseStart(const IcalComponent& component) {
    IcalItem item(component);
    if (std::optional<IcalDateTime> start = item.Start()) return start;
    // A to-do without a start repeats from its due date.
    if (item.IsTodo()) return item.Due();
    return std::nullopt;
}

Length LengthOf(const IcalComponent& component, const IcalDateTime& start, const CalendarZones& zones,
                const TimeZoneRules& callerZone) {
    IcalItem item(component);
    Length length;
    if (std::optional<IcalDuration> duration = item.Duration()) {
        length.kind = Length::Kind::Nominal;
        length.days = duration->negative ? -duration->days : duration->days;
        length.seconds = duration->negative ? -duration->seconds : duration->seconds;
        // A negative duration resets the whole length to an empty Wall span, so the occurrence
        // lasts zero seconds.
        if (length.days < 0 || length.seconds < 0) length = Length{};
        return length;
    }
    // A to-do's DUE is its end only when it also has a start. Otherwise DUE is its start, through
    // BaseStart, and it has no end.
    std::optional<IcalDateTime> end = item.IsTodo() ? (item.Start() ? item.Due() : std::nullopt) : item.End();
    if (end) {
        bool sameClock = start.IsDate() == end->IsDate() && start.form == end->form && start.tzid == end->tzid;
        // When the form and zone match, or the start is a date, wall-clock seconds are subtracted
        // so the span stays the same across summer-time changes. Example: the 1st to the 3rd gives
        // 172800 Wall seconds.
        if (sameClock || start.IsDate()) {
            length.seconds = CivilToSeconds(end->Civil()) - CivilToSeconds(start.Civil());
        } else {
            length.kind = Length::Kind::Exact;
            // Times in different zones can only be compared as instants, so the span is exact.
            length.seconds = IcalInstant(*end, zones, callerZone) - IcalInstant(start, zones, callerZone);
        }
        // An end before the start clamps the length to zero.
        if (length.seconds < 0) length.seconds = 0;
        return length;
    }
    // With neither an end nor a duration, a date lasts one day and a date-time lasts zero seconds.
    length.seconds = start.IsDate() ? 86400 : 0;
    return length;
}

IcalDateTime WithWall(const IcalDateTime& like, const CivilDateTime& wall) {
    IcalDateTime out = like;
    // Keeps the form, zone and date-ness of `like` and replaces only the civil fields, through the
    // CivilDateTime base.
    static_cast<CivilDateTime&>(out) = wall;
    return out;
}

bool IsCancelled(const IcalComponent& component) { return IcalItem(component).Status() == "CANCELLED"; }

// Whether two starts name the same occurrence: dates by their day, times by
// their instant.
bool SameOccurrence(const IcalDateTime& a, int64_t aUtc, const IcalDateTime& b, int64_t bUtc) {
    // When either side is a date, only the written year, month and day are compared, so an EXDATE
    // date removes a timed instance on that day.
    if (a.IsDate() || b.IsDate()) return a.year == b.year && a.month == b.month && a.day == b.day;
    return aUtc == bUtc;
}

class SeriesExpander {
  public:
    SeriesExpander(const IcalSeries& series, const CalendarZones& zones, const TimeZoneRules& callerZone,
                   const CivilRange& range, size_t limit)
        : series_(series), zones_(zones), caller_(callerZone), limit_(limit) {
        // The range is turned into UTC once, in the caller's zone, and all filtering compares
        // against these two instants.
        fromUtc_ = caller_.CivilToUtc(range.from);
        toUtc_ = caller_.CivilToUtc(range.to);
    }

    IcalExpansion Run() {
        // Overrides must be read first, because ExpandMaster marks those that EXDATE removes and
        // skips the instances they replace.
        ReadOverrides();
        if (series_.master) ExpandMaster();
        for (const Override& entry : overrides_) {
            if (entry.excluded) continue;
            Emit(MakeOccurrence(*entry.component, entry.recurrenceId, entry.start, entry.length, true));
        }
        // The stable sort keeps master occurrences ahead of overrides that start at the same
        // instant. Truncating after the sort keeps the earliest occurrences up to the limit.
        std::stable_sort(result_.occurrences.begin(), result_.occurrences.end(),
                         [](const IcalOccurrence& a, const IcalOccurrence& b) { return a.startUtc < b.startUtc; });
        if (result_.occurrences.size() > limit_) {
            result_.occurrences.resize(limit_);
            result_.truncated = true;
        }
        return std::move(result_);
    }

  private:
    struct Override {
        const IcalComponent* component;
        IcalDateTime recurrenceId;
        int64_t recurrenceUtc;
        IcalDateTime start;
        Length length;
        bool thisAndFuture;
        bool excluded = false;
    };

    int64_t Instant(const IcalDateTime& time) const { return IcalInstant(time, zones_, caller_); }

    IcalOccurrence MakeOccurrence(const IcalComponent& component, const IcalDateTime& recurrenceId,
                                  const IcalDateTime& start, const Length& length, bool isOverride) const {
        IcalOccurrence occurrence;
        occurrence.component = &component;
        occurrence.recurrenceId = recurrenceId;
        occurrence.start = start;
        occurrence.allDay = start.IsDate();
        occurrence.isOverride = isOverride;
        occurrence.cancelled = IsCancelled(component);
        const TimeZoneRules& zone = ZoneOf(start, zones_, caller_);
        occurrence.startUtc = Instant(start);
        CivilDateTime startWall = start.Civil();
        int64_t wallEnd = CivilToSeconds(startWall) + length.seconds;
        switch (length.kind) {
        // Each kind converts through the zone of the start itself, not through the caller's zone.
        case Length::Kind::Wall: occurrence.endUtc = zone.LocalToUtc(wallEnd); break;
        case Length::Kind::Exact: occurrence.endUtc = occurrence.startUtc + length.seconds; break;
        case Length::Kind::Nominal:
            // For Nominal, wallEnd is recomputed with the days so that an all-day localEnd
            // reflects them: a date with P2D ends at midnight two days later.
            wallEnd = CivilToSeconds(AddDays(startWall, length.days)) + length.seconds;
            occurrence.endUtc = zone.CivilToUtc(AddDays(startWall, length.days)) + length.seconds;
            break;
        }
        // All-day occurrences keep their floating dates, while timed ones are shown on the
        // caller's clock.
        if (occurrence.allDay) {
            occurrence.localStart = startWall;
            occurrence.localEnd = SecondsToCivil(wallEnd);
        } else {
            occurrence.localStart = caller_.UtcToCivil(occurrence.startUtc);
            occurrence.localEnd = caller_.UtcToCivil(occurrence.endUtc);
        }
        return occurrence;
    }

    bool Overlaps(const IcalOccurrence& occurrence) const {
        // An occurrence with no length counts when its start lies in [from, to). Others count when
        // they meet the half-open range, so one ending exactly at from is left out.
        if (occurrence.endUtc <= occurrence.startUtc)
            return occurrence.startUtc >= fromUtc_ && occurrence.startUtc < toUtc_;
        return occurrence.startUtc < toUtc_ && occurrence.endUtc > fromUtc_;
    }

    void Emit(IcalOccurrence occurrence) {
        // The master's occurrences are bounded where they are made; the
        // overrides by the file. Sorting then keeps the earliest.
        if (Overlaps(occurrence)) result_.occurrences.push_back(std::move(occurrence));
    }

    void ReadOverrides() {
        for (const IcalComponent* component : series_.overrides) {
            IcalItem item(*component);
            std::optional<IcalDateTime> recurrenceId = item.RecurrenceId();
            if (!recurrenceId) continue;
            // Until its own start is found, the override starts at its RECURRENCE-ID with zero
            // length.
            Override entry{component, *recurrenceId, Instant(*recurrenceId), *recurrenceId, Length{}, false};
            entry.thisAndFuture = item.RecurrenceIdThisAndFuture();
            if (std::optional<IcalDateTime> start = BaseStart(*component)) {
                entry.start = *start;
                entry.length = LengthOf(*component, *start, zones_, caller_);
            } else if (series_.master) {
                // No start of its own: it stays at its original time and length.
                if (std::optional<IcalDateTime> masterStart = BaseStart(*series_.master))
                    entry.length = LengthOf(*series_.master, *masterStart, zones_, caller_);
            } else {
                // With neither its own start nor a master, the RECURRENCE-ID serves as the start
                // for measuring its length.
                entry.length = LengthOf(*component, *recurrenceId, zones_, caller_);
            }
            overrides_.push_back(std::move(entry));
        }
    }

    // Occurrences of the master that EXDATE removes or an override replaces
    // are left out here; overrides are added on their own.
    void ExpandMaster() {
        const IcalComponent& master = *series_.master;
        std::optional<IcalDateTime> start = BaseStart(master);
        if (!start) return;
        IcalItem item(master);
        Length length = LengthOf(master, *start, zones_, caller_);
        const TimeZoneRules& zone = ZoneOf(*start, zones_, caller_);

        std::vector<IcalDateTime> exceptions = item.ExceptionDates();
        std::vector<int64_t> exceptionUtc;
        for (const IcalDateTime& date : exceptions) exceptionUtc.push_back(Instant(date));
        auto excluded = [&](const IcalDateTime& instance, int64_t utc) {
            for (size_t i = 0; i < exceptions.size(); ++i)
                if (SameOccurrence(instance, utc, exceptions[i], exceptionUtc[i])) return true;
            return false;
        };
        // An override whose RECURRENCE-ID is itself excepted is not emitted by Run either.
        for (Override& entry : overrides_)
            if (excluded(entry.recurrenceId, entry.recurrenceUtc)) entry.excluded = true;

        // THISANDFUTURE overrides move the later occurrences: look that much wider.
        int64_t widen = length.Estimate() + 2 * 86400;
        // The window starts at the master's length plus two days, so occurrences that began before
        // the range but run into it are found. Each THISANDFUTURE override adds the distance it
        // moves plus its length; moving 10:00 to 14:00 with one hour adds 14400 + 3600.
        for (const Override& entry : overrides_)
            if (entry.thisAndFuture) widen += std::llabs(Instant(entry.start) - entry.recurrenceUtc) + entry.length.Estimate();

        std::vector<std::pair<IcalDateTime, std::optional<IcalPeriod>>> instances;
        std::optional<RecurrenceRule> rule = item.Rule();
        // A rule with parts that are not expanded is still expanded from the parts that are, and
        // the result is flagged.
        if (rule && !rule->Understood()) result_.ruleNotUnderstood = true;
        if (rule) {
            std::optional<CivilDateTime> untilWall;
            if (rule->until) {
                untilWall = rule->until->Civil();
                // A UTC UNTIL with a zoned or floating timed start becomes the last start on the
                // start's wall clock. A date UNTIL with a timed start allows every start on that
                // day up to 23:59:59.
                if (rule->until->form == IcalTimeForm::Utc && start->form != IcalTimeForm::Utc && !start->IsDate())
                    untilWall = zone.UtcToCivil(CivilToSeconds(rule->until->Civil()));
                else if (rule->until->IsDate() && !start->IsDate())
                    untilWall->hour = 23, untilWall->minute = 59, untilWall->second = 59;
            }
            RecurrenceIterator iterator(*rule, start->Civil(), untilWall);
            // The iterator works on the start's wall clock, so the widened UTC bounds are first
            // converted into that zone.
            iterator.SkipTo(zone.UtcToCivil(fromUtc_ - widen));
            iterator.StopAfter(zone.UtcToCivil(toUtc_ + widen));
            CivilDateTime wall;
            while (iterator.Next(&wall)) {
                IcalDateTime instance = WithWall(*start, wall);
                int64_t utc = Instant(instance);
                if (utc >= toUtc_ + widen) break;
                if (utc < fromUtc_ - widen) continue;  // counted for COUNT, long over
                instances.emplace_back(std::move(instance), std::nullopt);
                // More than four times the limit of instances stops expansion and marks the result
                // truncated.
                if (instances.size() > limit_ * 4) {
                    result_.truncated = true;
                    break;
                }
            }
            if (iterator.Truncated()) result_.truncated = true;
        } else {
            instances.emplace_back(*start, std::nullopt);
        }
        // Each RDATE is shaped like the start. For a date start, only the RDATE's day counts. A
        // date RDATE with a timed start takes the start's time of day. A timed RDATE becomes the
        // same instant on the start's zone clock. The period is kept for its own length.
        for (const IcalPeriod& period : item.RecurrenceDates()) {
            IcalDateTime instance;
            if (start->IsDate()) {
                instance = MakeIcalDate(period.start.year, period.start.month, period.start.day);
            } else if (period.start.IsDate()) {
                CivilDateTime wall = start->Civil();
                wall.year = period.start.year, wall.month = period.start.month, wall.day = period.start.day;
                instance = WithWall(*start, wall);
            } else {
                instance = WithWall(*start, zone.UtcToCivil(Instant(period.start)));
            }
            instances.emplace_back(std::move(instance), period);
        }

        std::vector<int64_t> seen;
        for (const auto& [instance, period] : instances) {
            int64_t utc = Instant(instance);
            // Instances are deduplicated by instant and the first is kept, so a rule instance wins
            // over an RDATE at the same time.
            if (std::find(seen.begin(), seen.end(), utc) != seen.end()) continue;
            seen.push_back(utc);
            if (excluded(instance, utc)) continue;
            bool replaced = false;
            const Override* shift = nullptr;
            // Any override naming this instance marks it replaced. shift becomes the latest
            // THISANDFUTURE override at or before it.
            for (const Override& entry : overrides_) {
                if (SameOccurrence(instance, utc, entry.recurrenceId, entry.recurrenceUtc)) replaced = true;
                if (entry.thisAndFuture && entry.recurrenceUtc <= utc &&
                    (!shift || entry.recurrenceUtc > shift->recurrenceUtc))
                    shift = &entry;
            }
            // A replaced instance is emitted by Run from its override, which includes the
            // THISANDFUTURE override's own instance, so it is never shifted twice.
            if (replaced) continue;
            Length own = length;
            // An RDATE period with an end gives an exact span and one with a duration gives a
            // nominal span; otherwise the master's length applies.
            if (period && period->end) {
                own.kind = Length::Kind::Exact;
                own.seconds = std::max<int64_t>(0, Instant(*period->end) - utc);
            } else if (period && period->duration) {
                own.kind = Length::Kind::Nominal;
                own.days = period->duration->days;
                own.seconds = period->duration->seconds;
            }
            if (shift) {
                // Moved as the THISANDFUTURE override moved its own occurrence.
                int64_t offset = Instant(shift->start) - shift->recurrenceUtc;
                // A date override moves by whole days, and offset / 86400 rounds toward zero.
                IcalDateTime moved = shift->start.IsDate()
                                         ? WithWall(shift->start, AddDays(instance.Civil(), offset / 86400))
                                         : WithWall(shift->start, ZoneOf(shift->start, zones_, caller_).UtcToCivil(utc + offset));
                Emit(MakeOccurrence(*shift->component, instance, moved, shift->length, true));
                continue;
            }
            Emit(MakeOccurrence(master, instance, instance, own, false));
        }
    }

    // These are references, so the series, the zones and the caller's zone must outlive the
    // expander; ExpandSeries uses it only as a temporary.
    const IcalSeries& series_;
    const CalendarZones& zones_;
    const TimeZoneRules& caller_;
    size_t limit_;
    int64_t fromUtc_ = 0;
    int64_t toUtc_ = 0;
    std::vector<Override> overrides_;
    IcalExpansion result_;
};

}  // namespace

// Groups components by UID in document order, and a component with an empty UID always starts its
// own series. The series point into calendar, which must outlive them.
std::vector<IcalSeries> CollectSeries(const IcalComponent& calendar, std::string_view componentName) {
    std::vector<IcalSeries> series;
    for (const IcalComponent& component : calendar.components) {
        if (!component.Is(componentName)) continue;
        IcalItem item(component);
        std::string uid = item.Uid();
        bool isOverride = component.Find("RECURRENCE-ID") != nullptr;
        IcalSeries* target = nullptr;
        if (!uid.empty()) {
            for (IcalSeries& candidate : series) {
                // A second master of the same UID is a series of its own.
                if (candidate.uid == uid && (isOverride || !candidate.master)) {
                    target = &candidate;
                    break;
                }
            }
        }
        if (!target) {
            series.push_back(IcalSeries{uid, nullptr, {}});
            // The pointer is taken right after push_back and used before the vector grows again.
            target = &series.back();
        }
        if (isOverride)
            target->overrides.push_back(&component);
        else
            target->master = &component;
    }
    return series;
}

IcalExpansion ExpandSeries(const IcalSeries& series, const CalendarZones& zones, const TimeZoneRules& callerZone,
                           const CivilRange& range, size_t limit) {
    if (limit == 0) limit = 1;
    return SeriesExpander(series, zones, callerZone, range, limit).Run();
}

std::optional<IcalOccurrence> NextOccurrence(const IcalSeries& series, const CalendarZones& zones,
                                             const TimeZoneRules& callerZone, const CivilDateTime& from) {
    int64_t fromUtc = callerZone.CivilToUtc(from);
    CivilDateTime windowStart = from;
    // The window ends lie 40, 400 and more days after `from`, and each window starts where the
    // last one ended. The limit of 64 keeps the earliest occurrences of each window.
    for (int64_t days : {40, 400, 4000, 40000, 4000000}) {
        CivilDateTime windowEnd = AddDays(from, days);
        // Windows stop at the end of year 9999, and the loop ends once that is reached.
        if (windowEnd.year > 9999) windowEnd = CivilDate(9999, 12, 31);
        IcalExpansion expansion = ExpandSeries(series, zones, callerZone, CivilRange{windowStart, windowEnd}, 64);
        for (const IcalOccurrence& occurrence : expansion.occurrences)
            if (occurrence.startUtc >= fromUtc) return occurrence;
        if (windowEnd.year >= 9999) break;
        windowStart = windowEnd;
    }
    return std::nullopt;
}

int64_t AlarmInstant(const AlarmTrigger& trigger, const IcalOccurrence& occurrence, const CalendarZones& zones,
                     const TimeZoneRules& callerZone) {
    // Absolute triggers ignore the occurrence, while relative ones are offset in exact seconds
    // from its start or end.
    if (trigger.absolute) return IcalInstant(trigger.at, zones, callerZone);
    int64_t base = trigger.relatedToEnd ? occurrence.endUtc : occurrence.startUtc;
    return base + DurationSeconds(trigger.offset);
}
