#include "calendar/civil_date.h"

namespace {

// Division that rounds towards minus infinity, so that days before 1970 and
// years before 0 land in the right era of 400 years.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

}  // namespace

bool IsGregorianLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int GregorianDaysInMonth(int year, int month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsGregorianLeapYear(year) ? 29 : kLengths[month - 1];
}

// Years counted from 1 March, so that the leap day ends the year; 400 years
// of 146097 days repeat exactly.
long long DayNumber(const CivilDate& date) {
    const long long year = date.month <= 2 ? date.year - 1LL : date.year;
    const long long era = FloorDiv(year, 400);
    const long long yearOfEra = year - era * 400;  // 0 to 399
    const long long monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;  // 719468: 1 March of year 0 to 1 January 1970
}

CivilDate DateOfDayNumber(long long dayNumber) {
    const long long days = dayNumber + 719468;
    const long long era = FloorDiv(days, 146097);
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int WeekdayOfDayNumber(long long dayNumber) {
    const long long fromSunday = dayNumber + 4;  // 1 January 1970 was a Thursday
    return static_cast<int>(fromSunday - FloorDiv(fromSunday, 7) * 7);
}

int WeekdayOf(const CivilDate& date) { return WeekdayOfDayNumber(DayNumber(date)); }
