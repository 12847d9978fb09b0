#pragma once
// Calendar arithmetic for the launcher, the accessories and the tool plug-ins.
// Every answer is derived from one reference date (today, read once) and two
// constant name tables; the object never changes after construction, so it may
// be used from any thread.
#include <windows.h>

#include <cstdint>

// Six rows of seven day numbers, Sunday first; 0 marks a cell outside the month.
inline constexpr int kMonthGridCells = 42;

class DateService {
public:
    // Selectors of Call.
    enum Selector : uint32_t {
        kTodayYear = 0,
        kTodayMonth = 1,
        kTodayDay = 2,
        kTodayHour = 3,
        kTodayMinute = 4,
        kTodaySecond = 5,
        kTodayWeekday = 6,
        kCompareWithToday = 7,
        kFirstWeekdayOfPreviousMonth = 8,
        kFirstWeekdayOfNextMonth = 9,
        kFirstWeekdayOfTodaysMonth = 10,
        kDaysInMonth = 11,
        kDayColumn = 12,
        kWeekdayOfNewYear = 13,
        kFillMonthGrid = 14,
        kMonthName = 15,
        kWeekdayName = 16,
    };

    explicit DateService(const SYSTEMTIME& today);
    // Today from the system's local clock.
    static DateService FromLocalTime();

    // The plug-in entry: numbers and pointers travel in pointer-sized values
    // (numbers in their low 32 bits); numeric results are sign-extended.
    // Unknown selectors give 0.
    intptr_t Call(uint32_t selector, intptr_t a, intptr_t b) const;

    const SYSTEMTIME& Today() const { return today_; }

    // A year is a leap year when it divides by 4 (no century rule).
    static bool IsLeapYear(int year);
    // Days of (year, month); -1 for a month outside 1..12 before 2003, while
    // later years give such a month 31 days.
    static int DaysInMonth(int year, int month);
    // Weekday (0 Sunday) of 1 January of `year`.
    int WeekdayOfNewYear(int year) const;
    int FirstWeekdayOfTodaysMonth() const;
    // -1, 0 or 1: `date` lies before, on or after today (year, month, day).
    int CompareWithToday(const SYSTEMTIME& date) const;
    // From a date whose day of week is right for it.
    static int FirstWeekdayOfPreviousMonth(const SYSTEMTIME& date);
    static int FirstWeekdayOfNextMonth(const SYSTEMTIME& date);
    static void FillMonthGrid(const SYSTEMTIME& date, uint8_t grid[kMonthGridCells]);
    // Column of the first cell holding `day`, or -1.
    static int DayColumn(const uint8_t grid[kMonthGridCells], int day);
    // language 0 English, 1 Japanese. Names are read in place from constant
    // tables: month names in 16-byte slots, weekday names in 4-byte slots.
    static const char* MonthName(int month, int language);
    static const char* WeekdayName(int weekday, int language);

private:
    SYSTEMTIME today_;
};
