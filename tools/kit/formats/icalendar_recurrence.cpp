// Expanding a repeat rule period by period on the wall clock.
#include "kit/formats/icalendar_recurrence.h"

#include <algorithm>

namespace {

// A linear search, used on the rule's BY lists.
bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Rounds toward negative infinity, where C++ division truncates. Example: FloorDivide(-1, 12) is
// -1, not 0, so month index -1 becomes year -1, month 12.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

RecurrenceIterator::RecurrenceIterator(const RecurrenceRule& rule, const CivilDateTime& start,
                                       std::optional<CivilDateTime> untilWall)
    : rule_(rule), start_(start), until_(untilWall) {
    // An interval below 1 is treated as 1, so Advance always moves forward.
    if (rule_.interval < 1) rule_.interval = 1;
    // Without a limit from the caller, UNTIL is read on the series' own clock.
    if (!until_ && rule_.until) {
        until_ = rule_.until->Civil();
        if (rule_.until->IsDate()) until_->hour = 23, until_->minute = 59, until_->second = 59;
    }
    int64_t startDay = DaysFromCivil(start.year, start.month, start.day);
    // period_ numbers the current period: the year, the month index year*12+month-1, the day
    // number of the weekStart day on or before the start, or the day number itself.
    switch (rule_.frequency) {
    case RecurrenceFrequency::Yearly: period_ = start.year; break;
    case RecurrenceFrequency::Monthly: period_ = static_cast<int64_t>(start.year) * 12 + start.month - 1; break;
    case RecurrenceFrequency::Weekly:
        period_ = startDay - ((WeekdayFromDays(startDay) - rule_.weekStart + 7) % 7);
        break;
    default: period_ = startDay; break;
    }
    // Rules of other frequencies are not expanded: the first start only.
    if (!rule_.Understood()) rule_.count = 1;
}

// Returns the day number of the period's first day; for weekly and daily rules period_ already is
// one.
int64_t RecurrenceIterator::PeriodFirstDay() const {
    switch (rule_.frequency) {
    case RecurrenceFrequency::Yearly: return DaysFromCivil(static_cast<int>(period_), 1, 1);
    case RecurrenceFrequency::Monthly:
        return DaysFromCivil(static_cast<int>(FloorDivide(period_, 12)), static_cast<int>(period_ - FloorDivide(period_, 12) * 12) + 1, 1);
    default: return period_;
    }
}

void RecurrenceIterator::SkipTo(const CivilDateTime& from) {
    // Skipping is only done without COUNT, because counting needs every occurrence from the start,
    // and only for a `from` after the start.
    if (rule_.count || from <= start_) return;
    int64_t target = period_;
    int64_t interval = rule_.interval;
    int64_t fromDay = DaysFromCivil(from.year, from.month, from.day);
    switch (rule_.frequency) {
    case RecurrenceFrequency::Yearly: target = from.year; break;
    case RecurrenceFrequency::Monthly: target = static_cast<int64_t>(from.year) * 12 + from.month - 1; break;
    case RecurrenceFrequency::Weekly: target = fromDay; interval *= 7; break;
    default: target = fromDay; break;
    }
    if (target <= period_) return;
    // Moves whole intervals only, so the period stays in step with the series. Example: monthly
    // every 3 from January 2020 (24240) to May 2021 (24256): the difference is 16, steps is 5, and
    // period_ becomes 24255, April 2021. Occurrences in that period before `from` can still be
    // yielded.
    int64_t steps = (target - period_) / interval;
    if (steps <= 0) return;
    period_ += steps * interval;
    buffer_.clear();
    bufferAt_ = 0;
    // The start lies before `from`, so it is marked done and never yielded.
    if (!startDone_) {
        startDone_ = true;
        startSkipped_ = true;
    }
}

void RecurrenceIterator::AddWeekdays(int64_t firstDay, int64_t lastDay, std::vector<int64_t>* days) const {
    for (const RecurrenceWeekday& entry : rule_.byDay) {
        // `first` and `last` are the first and last days in the range with the entry's weekday.
        // Example: 2MO is the first Monday + 7; -1FR is the last Friday. A position past the
        // range, such as 5MO in a month with four Mondays, adds nothing.
        int64_t first = firstDay + (entry.weekday - WeekdayFromDays(firstDay) + 7) % 7;
        int64_t last = lastDay - (WeekdayFromDays(lastDay) - entry.weekday + 7) % 7;
        // Ordinals mean nothing within a week or a day.
        int ordinal = rule_.frequency == RecurrenceFrequency::Weekly || rule_.frequency == RecurrenceFrequency::Daily
                          ? 0
                          : entry.ordinal;
        if (ordinal == 0) {
            for (int64_t day = first; day <= lastDay; day += 7) days->push_back(day);
        } else if (ordinal > 0) {
            int64_t day = first + 7 * static_cast<int64_t>(ordinal - 1);
            if (day <= lastDay) days->push_back(day);
        } else {
            int64_t day = last - 7 * static_cast<int64_t>(-ordinal - 1);
            if (day >= firstDay) days->push_back(day);
        }
    }
}

void RecurrenceIterator::AddMonthDays(int year, int month, std::vector<int64_t>* days) const {
    int length = DaysInMonth(year, month);
    for (int monthDay : rule_.byMonthDay) {
        // Negative month days count from the end: -1 in a 30-day month gives 30. Days outside the
        // month, such as 31 in April, are skipped.
        int day = monthDay > 0 ? monthDay : length + monthDay + 1;
        if (day >= 1 && day <= length) days->push_back(DaysFromCivil(year, month, day));
    }
}

bool RecurrenceIterator::DayMatchesFilters(int64_t day) const {
    int year, month, monthDay;
    CivilFromDays(day, &year, &month, &monthDay);
    if (!rule_.byMonth.empty() && !Contains(rule_.byMonth, month)) return false;
    if (!rule_.byMonthDay.empty()) {
        // A day matches BYMONTHDAY in either its positive or its negative form: April 30 gives
        // fromEnd = 30 - 30 - 1 = -1.
        int fromEnd = monthDay - DaysInMonth(year, month) - 1;
        if (!Contains(rule_.byMonthDay, monthDay) && !Contains(rule_.byMonthDay, fromEnd)) return false;
    }
    return true;
}

// Gathers the candidate days of the current period, sorts them and removes duplicates, applies
// BYSETPOS, and stores them in buffer_ with the start's time of day.
void RecurrenceIterator::FillPeriod() {
    buffer_.clear();
    bufferAt_ = 0;
    std::vector<int64_t> days;
    const bool hasDays = !rule_.byDay.empty(), hasMonthDays = !rule_.byMonthDay.empty(), hasMonths = !rule_.byMonth.empty();
    int64_t startDay = DaysFromCivil(start_.year, start_.month, start_.day);

    // The days of a month the rule names: month days, weekdays, or both
    // (each limits the other), else the start's day of the month.
    auto monthCandidates = [&](int year, int month) {
        int64_t first = DaysFromCivil(year, month, 1);
        int64_t last = first + DaysInMonth(year, month) - 1;
        if (hasMonthDays) {
            std::vector<int64_t> monthDays;
            AddMonthDays(year, month, &monthDays);
            if (hasDays) {
                std::vector<int64_t> weekdays;
                AddWeekdays(first, last, &weekdays);
                for (int64_t day : monthDays)
                    if (std::find(weekdays.begin(), weekdays.end(), day) != weekdays.end()) days.push_back(day);
            } else {
                days.insert(days.end(), monthDays.begin(), monthDays.end());
            }
        } else if (hasDays) {
            AddWeekdays(first, last, &days);
        } else if (start_.day <= DaysInMonth(year, month)) {
            days.push_back(DaysFromCivil(year, month, start_.day));
        }
    };

    switch (rule_.frequency) {
    case RecurrenceFrequency::Yearly: {
        int year = static_cast<int>(period_);
        // BYDAY alone on a yearly rule counts weekdays through the whole year.
        if (hasDays && !hasMonths && !hasMonthDays) {
            // Weekdays counted through the whole year ("20MO": the 20th Monday).
            AddWeekdays(DaysFromCivil(year, 1, 1), DaysFromCivil(year, 12, 31), &days);
        } else if (hasMonths || hasMonthDays) {
            for (int month = 1; month <= 12; ++month)
                if (!hasMonths || Contains(rule_.byMonth, month)) {
                    if (!hasMonthDays && !hasDays) {
                        if (start_.day <= DaysInMonth(year, month)) days.push_back(DaysFromCivil(year, month, start_.day));
                    } else {
                        monthCandidates(year, month);
                    }
                }
        } else if (start_.day <= DaysInMonth(year, start_.month)) {
            days.push_back(DaysFromCivil(year, start_.month, start_.day));
        }
        break;
    }
    case RecurrenceFrequency::Monthly: {
        int year = static_cast<int>(FloorDivide(period_, 12));
        int month = static_cast<int>(period_ - FloorDivide(period_, 12) * 12) + 1;
        if (!hasMonths || Contains(rule_.byMonth, month)) monthCandidates(year, month);
        break;
    }
    case RecurrenceFrequency::Weekly: {
        if (hasDays) {
            AddWeekdays(period_, period_ + 6, &days);
        } else {
            // Without BYDAY, the start's weekday within this week is used.
            days.push_back(period_ + (WeekdayFromDays(startDay) - WeekdayFromDays(period_) + 7) % 7);
        }
        // BYMONTH and BYMONTHDAY only remove weekly days.
        days.erase(std::remove_if(days.begin(), days.end(), [&](int64_t day) { return !DayMatchesFilters(day); }),
                   days.end());
        break;
    }
    default: {
        // Daily periods are one day; BYDAY, with its ordinals ignored, and the filters decide
        // whether that day is kept.
        bool weekdayMatches = !hasDays;
        for (const RecurrenceWeekday& entry : rule_.byDay)
            if (entry.weekday == WeekdayFromDays(period_)) weekdayMatches = true;
        if (weekdayMatches && DayMatchesFilters(period_)) days.push_back(period_);
        break;
    }
    }

    // Month days and weekdays can name the same day twice, so the list is made unique before
    // positions are counted.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (!rule_.bySetPos.empty() && !days.empty()) {
        std::vector<int64_t> chosen;
        const int64_t size = static_cast<int64_t>(days.size());
        for (int position : rule_.bySetPos) {
            // Positions are 1-based in the sorted set, and negative ones count from the end.
            // Example: for days {3, 10, 17, 24}, 1 gives 3 and -1 gives 24; out-of-range positions
            // are skipped.
            int64_t index = position > 0 ? position - 1 : size + position;
            if (index >= 0 && index < size) chosen.push_back(days[static_cast<size_t>(index)]);
        }
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        days.swap(chosen);
    }
    for (int64_t day : days) {
        CivilDateTime time = start_;
        CivilFromDays(day, &time.year, &time.month, &time.day);
        buffer_.push_back(time);
    }
}

// Weekly periods are day numbers, so one interval is 7 days.
void RecurrenceIterator::Advance() { period_ += rule_.frequency == RecurrenceFrequency::Weekly ? 7 * rule_.interval : rule_.interval; }

bool RecurrenceIterator::Next(CivilDateTime* out) {
    // The first call always yields the start, whether or not it matches the rule, and it counts
    // toward COUNT.
    if (!startDone_) {
        startDone_ = true;
        produced_ = 1;
        *out = start_;
        return true;
    }
    for (;;) {
        if (done_) return false;
        if (rule_.count && produced_ >= rule_.count && !startSkipped_) {
            done_ = true;
            return false;
        }
        while (bufferAt_ < buffer_.size()) {
            const CivilDateTime& candidate = buffer_[bufferAt_++];
            // Candidates at or before the start are skipped, so the start never repeats and
            // earlier days of the first period are dropped.
            if (candidate <= start_) continue;
            // The buffer is sorted and later periods come later, so the first candidate past the
            // limit ends the series.
            if (until_ && candidate > *until_) {
                done_ = true;
                return false;
            }
            ++produced_;
            *out = candidate;
            return true;
        }
        int64_t firstDay = PeriodFirstDay();
        // After kMaxPeriods periods the series stops and truncated_ records that it was cut short.
        if (++periods_ > kMaxPeriods) {
            truncated_ = true;
            done_ = true;
            return false;
        }
        // Stops once a period begins after stopAfterDay_, after year 9999, or after the day of the
        // limit.
        if (firstDay > stopAfterDay_ || firstDay > DaysFromCivil(9999, 12, 31) ||
            (until_ && firstDay > DaysFromCivil(until_->year, until_->month, until_->day))) {
            done_ = true;
            return false;
        }
        FillPeriod();
        Advance();
    }
}
