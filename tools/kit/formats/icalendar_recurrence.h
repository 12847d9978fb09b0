#pragma once
// The starts of a repeat rule in wall-clock time, in order: the first start
// (DTSTART) always comes first and counts towards COUNT, as calendars
// count; a day the rule names that a month lacks (the 31st of a short month,
// 29 February of a common year) is skipped, not moved. Zones are the
// caller's business: the rule runs on the wall clock, so a series keeps its
// time of day across changes to and from summer time.
#include <cstdint>
#include <optional>
#include <vector>

#include "kit/formats/icalendar_rrule.h"
#include "kit/formats/icalendar_value.h"

class RecurrenceIterator {
  public:
    // The work one iterator does at most (periods of the rule looked at)
    // before it stops and reports itself truncated.
    static constexpr int64_t kMaxPeriods = 400000;

    // `untilWall` is the last start allowed, already on the wall clock of
    // the series (the caller converts a UTC UNTIL); without it the rule's
    // UNTIL is taken as written.
    RecurrenceIterator(const RecurrenceRule& rule, const CivilDateTime& start,
                       std::optional<CivilDateTime> untilWall);

    // Passes over the periods that end before `from`, where the rule has no
    // COUNT (with one, every start before must be counted).
    void SkipTo(const CivilDateTime& from);
    // Stops once the rule's periods start after `last` (for a range).
    void StopAfter(const CivilDateTime& last) { stopAfterDay_ = DaysFromCivil(last.year, last.month, last.day); }

    bool Next(CivilDateTime* out);
    // Whether the work limit ended it rather than the rule or the range.
    bool Truncated() const { return truncated_; }

  private:
    void FillPeriod();
    void Advance();
    int64_t PeriodFirstDay() const;
    void AddWeekdays(int64_t firstDay, int64_t lastDay, std::vector<int64_t>* days) const;
    void AddMonthDays(int year, int month, std::vector<int64_t>* days) const;
    bool DayMatchesFilters(int64_t day) const;

    RecurrenceRule rule_;
    CivilDateTime start_;
    std::optional<CivilDateTime> until_;
    int64_t period_ = 0;  // year, month index (year * 12 + month - 1), or first day of the week or day
    std::vector<CivilDateTime> buffer_;
    size_t bufferAt_ = 0;
    int64_t produced_ = 0;
    int64_t periods_ = 0;
    int64_t stopAfterDay_ = INT64_MAX;
    bool startDone_ = false;
    bool startSkipped_ = false;
    bool done_ = false;
    bool truncated_ = false;
};
