#pragma once
// The host's date and holiday services for a tool's calendars: their
// selectors by name, and the few things calendars ask for most (today, a
// month's grid, whether a day is one of the user's holidays and the name to
// show for it). Call them from any of the tool's threads, never while the
// factory runs.
#include <cstdint>

#include "host/tool_contract.h"

// DateService selectors (HostDateService(host, selector, a, b)).
inline constexpr uint32_t kDateTodayYear = 0;
inline constexpr uint32_t kDateTodayMonth = 1;
inline constexpr uint32_t kDateTodayDay = 2;
inline constexpr uint32_t kDateTodayHour = 3;
inline constexpr uint32_t kDateTodayMinute = 4;
inline constexpr uint32_t kDateTodaySecond = 5;
inline constexpr uint32_t kDateTodayWeekday = 6;
inline constexpr uint32_t kDateCompareWithToday = 7;
inline constexpr uint32_t kDateFirstWeekdayOfPreviousMonth = 8;
inline constexpr uint32_t kDateFirstWeekdayOfNextMonth = 9;
inline constexpr uint32_t kDateFirstWeekdayOfTodaysMonth = 10;
inline constexpr uint32_t kDateDaysInMonth = 11;
inline constexpr uint32_t kDateDayColumn = 12;
inline constexpr uint32_t kDateWeekdayOfNewYear = 13;
inline constexpr uint32_t kDateFillMonthGrid = 14;
inline constexpr uint32_t kDateMonthName = 15;
inline constexpr uint32_t kDateWeekdayName = 16;

// HolidayService operations (HostHolidayService(host, operation, p1, p2, p3)).
inline constexpr uint32_t kHolidayOpenFile = 0;
inline constexpr uint32_t kHolidayCloseFile = 1;
inline constexpr uint32_t kHolidayIsHoliday = 2;
inline constexpr uint32_t kHolidayWriteDefaults = 3;
inline constexpr uint32_t kHolidayReadLine = 4;
inline constexpr uint32_t kHolidayWriteLine = 5;
inline constexpr int32_t kHolidayRead = 0;   // the mode of a file opened for reading
inline constexpr int32_t kHolidayWrite = 1;  // ... for writing (it is replaced when closed)

struct CalendarDay {
    int year;
    int month;    // 1 to 12
    int day;
    int weekday;  // 0 Sunday to 6 Saturday
};

// The host's today: the date the user logged in on. It does not move on at
// midnight.
CalendarDay HostToday(ToolHostObject* host);

// A month as the program's own calendars lay it out: six rows of seven day
// numbers, Sunday first, 0 in the cells outside the month.
struct MonthGrid {
    uint8_t cells[42];

    int At(int row, int column) const { return cells[row * 7 + column]; }
    // The row (0 to 5) and column (0 Sunday to 6) of the day; false when the
    // month has no such day.
    bool Find(int day, int* row, int* column) const;
};

// The grid of (year, month) from the host's date service. All cells are 0
// for a month outside 1 to 12 or a year outside 0 to 65535.
MonthGrid HostMonthGrid(ToolHostObject* host, int year, int month);

// Whether the user's holiday list of the year names the day (the list the
// year calendar colours red; a year without a file gets its national
// holidays written first).
bool HostIsUserHoliday(ToolHostObject* host, int year, int month, int day);

// What a calendar shows for a day: null when the day is not in the user's
// holiday list; the national holiday's name (Shift-JIS) when it is one; ""
// for a holiday the user added.
const char* HostHolidayName(ToolHostObject* host, int year, int month, int day);
