/*
 * Appends a year's default holidays to a text file, one MM_DD line each. Later years take the
 * national holiday list. Earlier years take a fixed table whose dates move when they fall on a
 * Sunday, with the weekday counted onward from the caller's 1 January weekday.
 */
#include "calendar/default_holidays.h"

#include <cstdio>

#include "calendar/national_holidays.h"

namespace {

// The ten dates written for the years before the national holiday law.
struct BuiltInHoliday {
    int month, day;
    int sundayMonth, sundayDay;  // where it goes when it falls on a Sunday
};

// The 3 May and 4 May entries have a Sunday date equal to their own, so they stay put on a Sunday.
const BuiltInHoliday kBuiltIn[] = {
    {1, 1, 1, 2},     {2, 11, 2, 12},   {4, 29, 4, 30},   {5, 3, 5, 3},     {5, 4, 5, 4},
    {5, 5, 5, 6},     {9, 15, 9, 16},   {11, 3, 11, 4},   {11, 23, 11, 24}, {12, 23, 12, 24},
};

int MonthLength(int year, int month) {
    if (month == 2) return year % 4 == 0 ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

// Walks every day of the year, advancing the weekday once per day using the divisible-by-4 month
// lengths. A year that starts on a Sunday (0) writes 01_02 for 1 January.
void AppendBuiltInHolidays(FILE* file, int year, int newYearWeekday) {
    int weekday = newYearWeekday;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= MonthLength(year, month); ++day) {
            for (const BuiltInHoliday& holiday : kBuiltIn) {
                if (holiday.month != month || holiday.day != day) continue;
                const bool sunday = weekday == 0;
                std::fprintf(file, "%02d_%02d\n", sunday ? holiday.sundayMonth : month,
                             sunday ? holiday.sundayDay : day);
            }
            weekday = weekday == 6 ? 0 : weekday + 1;
        }
    }
}

}  // namespace

void AppendDefaultHolidays(const char* path, int year, int newYearWeekday) {
    FILE* file = std::fopen(path, "a");
    if (!file) return;
    if (year < kFirstNationalHolidayYear) {
        AppendBuiltInHolidays(file, year, newYearWeekday);
    } else {
        for (const NationalHoliday& holiday : NationalHolidaysOfYear(year))
            std::fprintf(file, "%02d_%02d\n", holiday.month, holiday.day);
    }
    std::fclose(file);
}
