#pragma once
// The law of Japan's national holidays as data: one table with a row per rule
// and per period in which the rule stood. A change of the law opens or closes
// rows of this table and touches nothing else. Platform-free.
#include <span>

enum class HolidayRuleKind {
    // Rules that give a holiday (国民の祝日, and the days special laws made
    // holidays or counted as such):
    FixedDate,      // month and day
    NthMonday,      // month and which Monday (1 for the first)
    SpringEquinox,  // in March, by the equinox formula
    AutumnEquinox,  // in September, by the equinox formula
    // Rules that give a rest day for a holiday on a Sunday (振替休日):
    SubstituteNextDay,      // the day after it, unless that is a holiday itself
    SubstituteNextFreeDay,  // the first day after it that is not a holiday
    // Rules that give a rest day between two holidays (国民の休日):
    BetweenHolidaysNotSunday,  // unless it is a Sunday or already a rest day
    BetweenHolidays,           // unless it is already a rest day
};

// The last day of a rule that still stands: no end, also past the year 9999.
inline constexpr int kStillInForce = 99991231;

struct NationalHolidayRule {
    HolidayRuleKind kind;
    int month;  // FixedDate, NthMonday; 0 otherwise
    int day;    // FixedDate: the day; NthMonday: which Monday; 0 otherwise
    // The days the rule applies to, as yyyymmdd, both included: the holiday's
    // own date for the first four kinds, the date of the Sunday holiday for a
    // substitute, the day between for a rest day between holidays.
    int inForceFrom;
    int inForceUntil;
    const char* name;         // Shift-JIS (code page 932)
    const char8_t* nameUtf8;  // the same name in UTF-8
};

std::span<const NationalHolidayRule> NationalHolidayRules();
