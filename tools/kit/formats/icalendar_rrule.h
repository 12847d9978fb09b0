#pragma once
// Repeat rules (RRULE values): reading, writing, and whether this library
// can expand them. Parts it does not expand are kept as written, and such a
// rule says so instead of being expanded wrongly.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/formats/icalendar_value.h"

enum class RecurrenceFrequency { Secondly, Minutely, Hourly, Daily, Weekly, Monthly, Yearly };

// A weekday of BYDAY with its ordinal: "2MO" is {2, 1}, "-1FR" is {-1, 5},
// "SU" is {0, 0}. Weekdays count 0 for Sunday up to 6 for Saturday.
struct RecurrenceWeekday {
    int ordinal = 0;
    int weekday = 0;
    friend bool operator==(const RecurrenceWeekday&, const RecurrenceWeekday&) = default;
};

struct RecurrenceRule {
    RecurrenceFrequency frequency = RecurrenceFrequency::Daily;
    int interval = 1;
    int count = 0;                     // 0: no COUNT
    std::optional<IcalDateTime> until;  // a date or a date-time as written
    std::vector<RecurrenceWeekday> byDay;
    std::vector<int> byMonthDay;  // 1..31 or -31..-1 (from the month's end)
    std::vector<int> byMonth;     // 1..12
    std::vector<int> bySetPos;    // 1..366 or -366..-1
    int weekStart = 1;            // Monday
    // Parts kept as written and not expanded ("BYHOUR=9", "X-FOO=1").
    std::vector<std::string> otherParts;

    // Whether the frequency and every part are ones this library expands.
    bool Understood() const { return otherParts.empty() && frequency >= RecurrenceFrequency::Daily; }
};

// Reads "FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20241231T000000Z". False, with
// *problem saying what is wrong in Japanese, when FREQ is missing or a part
// has a value that is no number, weekday or date, or is out of range.
bool ParseRecurrenceRule(std::string_view text, RecurrenceRule* out, std::string* problem);
// The rule's value: FREQ first, then UNTIL or COUNT, INTERVAL, the BY parts,
// WKST and the parts kept as written.
std::string FormatRecurrenceRule(const RecurrenceRule& rule);

// "MO" for 1 and so on; 0 is Sunday.
std::string_view WeekdayCode(int weekday);
