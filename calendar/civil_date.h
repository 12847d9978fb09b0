#pragma once
// Dates of the Gregorian calendar as plain numbers, for the national holidays
// and the eras. Platform-free: no system header, usable anywhere.
//
// Unlike the date service (which keeps a leap year every fourth year, as the
// program's calendar always has), these follow the Gregorian rule: 1900 and
// 2100 are not leap years. The two agree from 1901 to 2099.

struct CivilDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to the month's length
};

bool IsGregorianLeapYear(int year);
// 0 for a month outside 1 to 12.
int GregorianDaysInMonth(int year, int month);
// Days since 1 January 1970 (negative before it); 64 bits, so that every
// year an int holds has its days.
long long DayNumber(const CivilDate& date);
CivilDate DateOfDayNumber(long long dayNumber);
// 0 Sunday to 6 Saturday.
int WeekdayOf(const CivilDate& date);
int WeekdayOfDayNumber(long long dayNumber);
// The date as one comparable number, yyyymmdd (20260101 for 1 January 2026).
inline long long DateKey(const CivilDate& date) { return date.year * 10000LL + date.month * 100 + date.day; }
