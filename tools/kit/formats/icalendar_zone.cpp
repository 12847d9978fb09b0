// Offsets of zones and the conversion of wall-clock times to instants.
#include "kit/formats/icalendar_zone.h"

#include <algorithm>

int64_t TimeZoneRules::LocalToUtc(int64_t localSeconds) const {
    // Zones change their offset at most a few times a year: the offsets a
    // day before and a day after cover both sides of any change near.
    int before = UtcOffsetAt(localSeconds - 86400);
    int after = UtcOffsetAt(localSeconds + 86400);
    int64_t withBefore = localSeconds - before;
    int64_t withAfter = localSeconds - after;
    bool beforeHolds = UtcOffsetAt(withBefore) == before;
    bool afterHolds = UtcOffsetAt(withAfter) == after;
    if (beforeHolds && afterHolds) return std::min(withBefore, withAfter);  // repeated hour: the earlier
    if (beforeHolds) return withBefore;
    if (afterHolds) return withAfter;
    // Skipped hour: read on the clock before the change, which moves it on.
    return withBefore;
}

int64_t TransitionDay(const ZoneTransitionRule& rule, int year) {
    int month = std::clamp(rule.month, 1, 12);
    int64_t first = DaysFromCivil(year, month, 1);
    int64_t last = first + DaysInMonth(year, month) - 1;
    int64_t day = first + (rule.weekday - WeekdayFromDays(first) + 7) % 7 + 7 * static_cast<int64_t>(std::max(rule.week, 1) - 1);
    if (rule.week >= 5 || day > last) day = last - (WeekdayFromDays(last) - rule.weekday + 7) % 7;
    return day;
}

RuleTimeZone::RuleTimeZone(std::string id, int standardOffsetSeconds, int daylightOffsetSeconds,
                           ZoneTransitionRule daylightStart, ZoneTransitionRule standardStart)
    : id_(std::move(id)),
      standardOffset_(standardOffsetSeconds),
      daylightOffset_(daylightOffsetSeconds),
      daylightStart_(daylightStart),
      standardStart_(standardStart) {}

int RuleTimeZone::UtcOffsetAt(int64_t utcSeconds) const {
    if (!HasDaylightTime()) return standardOffset_;
    int year = SecondsToCivil(utcSeconds + standardOffset_).year;
    // Each change happens on the wall clock in force before it.
    int64_t daylightBegins = TransitionDay(daylightStart_, year) * 86400 + daylightStart_.localSeconds - standardOffset_;
    int64_t daylightEnds = TransitionDay(standardStart_, year) * 86400 + standardStart_.localSeconds - daylightOffset_;
    bool daylight = daylightBegins < daylightEnds ? (utcSeconds >= daylightBegins && utcSeconds < daylightEnds)
                                                  : (utcSeconds >= daylightBegins || utcSeconds < daylightEnds);
    return daylight ? daylightOffset_ : standardOffset_;
}
