#pragma once
// Japan's national holidays of a year, under the law as it stood in that year:
// the holidays of the law (fixed dates, n-th Mondays, the equinox days), the
// days of the imperial ceremonies, 振替休日 for a holiday on a Sunday and
// 国民の休日 between two holidays, each with its Japanese name. The rules are
// the table of national_holiday_rules.cpp. Platform-free: no system header.
//
// Names come in two encodings, both constant data that lives as long as the
// program: `name` in Shift-JIS (code page 932, the ANSI text Almanook, its
// files and the tool plug-ins use) and `nameUtf8` in UTF-8.
//
// Dates are of the Gregorian calendar (2100 is no leap year).
#include <vector>

// The first year the national holiday law covered whole.
inline constexpr int kFirstNationalHolidayYear = 1949;

enum class NationalHolidayKind {
    Holiday,     // a holiday of the law or a day a law made a holiday (国民の祝日)
    Substitute,  // 振替休日: a rest day for a holiday that fell on a Sunday
    Between,     // 国民の休日: a rest day between two holidays
};

struct NationalHoliday {
    int month;
    int day;
    NationalHolidayKind kind;
    const char* name;         // Shift-JIS
    const char8_t* nameUtf8;  // UTF-8
};

// The year's holidays in date order; none before 1949.
std::vector<NationalHoliday> NationalHolidaysOfYear(int year);

// The holiday on the date into *holiday (when not null); false when the date
// is none.
bool FindNationalHoliday(int year, int month, int day, NationalHoliday* holiday);
// The holiday's name on the date, or null when the date is none.
const char* NationalHolidayName(int year, int month, int day);
const char8_t* NationalHolidayNameUtf8(int year, int month, int day);
