/*
 * Answers calendar questions from one stored reference date, using the divisible-by-4 leap rule
 * and walking weekdays one day at a time. Call decodes pointer-sized arguments, copies date
 * records out of the caller's memory, and dispatches to static or const helpers, none of which
 * changes the stored date. The weekdays of other months and years are found by stepping back from
 * a known weekday to the 1st of its month, then moving month by month or year by year. Name
 * lookups return addresses inside fixed-width constant tables.
 */
#include "calendar/date_service.h"

#include <cstring>

namespace {

// Each name sits in a slot of fixed width so that a plug-in may step through
// the table itself; the addresses handed out point into these arrays.
const char kMonthNames[24][16] = {
    "January", "February", "March",    "April",    "May",      "June",
    "July",    "August",   "September", "Octorber", "November", "December",
    "１月",    "２月",     "３月",     "４月",     "５月",     "６月",
    "７月",    "８月",     "９月",     "１０月",   "１１月",   "１２月",
};

const char kWeekdayNames[14][4] = {
    "Sun", "Mon", "Tue", "Wed", "Thr", "Fri", "Sat",
    " 日", " 月", " 火", " 水", " 木", " 金", " 土",
};

// Returned for any name index outside the tables, so the lookups always hand back a valid, empty
// string.
const char kNoName[] = "";

// Weekday arithmetic walks one day at a time, as the calendar does.
int StepBack(int weekday) { return weekday - 1 == -1 ? 6 : weekday - 1; }
int StepForward(int weekday) { return weekday + 1 == 7 ? 0 : weekday + 1; }

// The cost grows with the distance, and a zero or negative count returns the weekday unchanged.
// For example, Wednesday (3) with wDay 10 steps back 9 days to Monday (1), the weekday of the 1st.
int StepBackDays(int weekday, int64_t days) {
    for (int64_t i = 0; i < days; ++i) weekday = StepBack(weekday);
    return weekday;
}

// Plug-ins pass dates as SYSTEMTIME records; only year, month, day of week and
// day (the first eight bytes) are read, and the pointer need not be aligned.
struct DateRecord {
    int year, month, weekday, day;
};

// memcpy copies the first eight bytes into four 16-bit fields, which needs no alignment; the
// fields follow SYSTEMTIME's order of year, month, day of week, day.
DateRecord ReadRecord(const void* record) {
    uint16_t fields[4];
    std::memcpy(fields, record, sizeof fields);
    return {fields[0], fields[1], fields[2], fields[3]};
}

SYSTEMTIME ToSystemTime(const DateRecord& record) {
    SYSTEMTIME date = {};
    date.wYear = static_cast<WORD>(record.year);
    date.wMonth = static_cast<WORD>(record.month);
    date.wDayOfWeek = static_cast<WORD>(record.weekday);
    date.wDay = static_cast<WORD>(record.day);
    return date;
}

int32_t Number(intptr_t value) { return static_cast<int32_t>(value); }

intptr_t Pointer(const void* value) { return reinterpret_cast<intptr_t>(value); }

// Under the divisible-by-4 rule every run of 28 years holds exactly seven leap
// years, 35 days of weekday drift, so whole runs can be skipped unchanged.
constexpr int64_t kWeekdayCycleYears = 28;

}  // namespace

DateService::DateService(const SYSTEMTIME& today) : today_(today) {}

DateService DateService::FromLocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return DateService(now);
}

bool DateService::IsLeapYear(int year) { return year % 4 == 0; }

int DateService::DaysInMonth(int year, int month) {
    if (year < 2003 && (month < 1 || month > 12)) return -1;
    if (month == 2) return IsLeapYear(year) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

int DateService::FirstWeekdayOfTodaysMonth() const {
    return StepBackDays(today_.wDayOfWeek, today_.wDay - 1);
}

// First finds 1 January of today's year by stepping back through each earlier month of that year.
// Later years add 1 per year, or 2 after a leap year, counting from the last whole 28-year run.
// For 2024 to 2060, one run is skipped and 2052 to 2059 add 10 (two leap years), a net shift of 3.
int DateService::WeekdayOfNewYear(int year) const {
    const int todayYear = today_.wYear;
    int weekday = FirstWeekdayOfTodaysMonth();
    for (int month = today_.wMonth - 1; month >= 1; --month)
        weekday = StepBackDays(weekday, DaysInMonth(todayYear, month));

    const int64_t target = year;
    if (target > todayYear) {
        int64_t from = todayYear + (target - todayYear) / kWeekdayCycleYears * kWeekdayCycleYears;
        for (int64_t i = from; i < target; ++i) {
            weekday += IsLeapYear(static_cast<int>(i)) ? 2 : 1;
            if (weekday > 6) weekday -= 7;
        }
    } else if (target < todayYear) {
        // Going backwards, each year's own shift is undone from the year before today's, less
        // whole runs, down to the target; 2024 to 2023 is one step of 1 for 2023.
        int64_t from = todayYear - 1 - (todayYear - target) / kWeekdayCycleYears * kWeekdayCycleYears;
        for (int64_t i = from; i >= target; --i) {
            weekday -= IsLeapYear(static_cast<int>(i)) ? 2 : 1;
            if (weekday < 0) weekday += 7;
        }
    }
    return weekday;
}

// Compares year, then month, then day; the hour and the weekday play no part.
int DateService::CompareWithToday(const SYSTEMTIME& date) const {
    const int mine[3] = {date.wYear, date.wMonth, date.wDay};
    const int todays[3] = {today_.wYear, today_.wMonth, today_.wDay};
    for (int i = 0; i < 3; ++i) {
        if (mine[i] < todays[i]) return -1;
        if (mine[i] > todays[i]) return 1;
    }
    return 0;
}

// Goes back to the 1st of the date's month, then one day to the last day of the month before, then
// days - 1 more days to its 1st. January wraps to December of the year before.
int DateService::FirstWeekdayOfPreviousMonth(const SYSTEMTIME& date) {
    int weekday = StepBackDays(date.wDayOfWeek, date.wDay - 1);
    int year = date.wYear;
    int month = date.wMonth - 1;
    if (date.wMonth == 1) {
        year -= 1;
        month = 12;
    }
    weekday = StepBack(weekday);
    const int days = DaysInMonth(year, month);
    if (days > 1) weekday = StepBackDays(weekday, days - 1);
    return weekday;
}

// Steps forward once for each day from wDay to the last day inclusive, which lands on the next
// 1st; 30 June on a Tuesday takes one step, to Wednesday. A day past the month's end returns the
// given weekday.
int DateService::FirstWeekdayOfNextMonth(const SYSTEMTIME& date) {
    const int days = DaysInMonth(date.wYear, date.wMonth);
    int weekday = date.wDayOfWeek;
    if (date.wDay > days) return weekday;
    for (int day = date.wDay; day <= days; ++day) weekday = StepForward(weekday);
    return weekday;
}

// Cells before the 1st stay 0. Once the counter passes the month's length, both counter and days
// become 0, so every later cell is 0 too. A 30-day month starting on Wednesday (3) fills cells 3
// to 32 with 1 to 30. All 42 cells of the caller's grid are overwritten.
void DateService::FillMonthGrid(const SYSTEMTIME& date, uint8_t grid[kMonthGridCells]) {
    const int first = StepBackDays(date.wDayOfWeek, date.wDay - 1);
    int days = DaysInMonth(date.wYear, date.wMonth);
    int counter = 0;
    uint8_t cells[kMonthGridCells];
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            if ((row > 0 || column >= first) && days != 0) {
                ++counter;
                if (counter > days) counter = days = 0;  // the month has ended
            }
            cells[row * 7 + column] = static_cast<uint8_t>(counter);
        }
    }
    std::memcpy(grid, cells, sizeof cells);
}

// Scans the cells in order, so day 0 finds the first blank cell.
int DateService::DayColumn(const uint8_t grid[kMonthGridCells], int day) {
    for (int cell = 0; cell < kMonthGridCells; ++cell)
        if (grid[cell] == day) return cell % 7;
    return -1;
}

// Slots are counted from 1 ("January") for months and from 0 ("Sun") for
// weekdays, the second language following the first. An index that misses the
// table gets an empty name rather than an address outside it.
const char* DateService::MonthName(int month, int language) {
    // Worked in 64 bits so a large language value cannot overflow before the range check; month 3
    // with language 1 gives slot 14.
    const int64_t slot = static_cast<int64_t>(month) + static_cast<int64_t>(language) * 12 - 1;
    if (slot < 0 || slot >= 24) return kNoName;
    return kMonthNames[slot];
}

const char* DateService::WeekdayName(int weekday, int language) {
    const int64_t slot = static_cast<int64_t>(weekday) + static_cast<int64_t>(language) * 7;
    if (slot < 0 || slot >= 14) return kNoName;
    return kWeekdayNames[slot];
}

// Today's fields go through int16_t and are sign-extended into intptr_t. A null date pointer gives
// 0, or -1 for kDayColumn, without being read. kFillMonthGrid fills the first argument's 42 bytes
// from the date record in the second.
intptr_t DateService::Call(uint32_t selector, intptr_t a, intptr_t b) const {
    const void* pointerA = reinterpret_cast<const void*>(a);
    const void* pointerB = reinterpret_cast<const void*>(b);
    switch (selector) {
    case kTodayYear: return static_cast<int16_t>(today_.wYear);
    case kTodayMonth: return static_cast<int16_t>(today_.wMonth);
    case kTodayDay: return static_cast<int16_t>(today_.wDay);
    case kTodayHour: return static_cast<int16_t>(today_.wHour);
    case kTodayMinute: return static_cast<int16_t>(today_.wMinute);
    case kTodaySecond: return static_cast<int16_t>(today_.wSecond);
    case kTodayWeekday: return static_cast<int16_t>(today_.wDayOfWeek);
    case kCompareWithToday:
        if (!pointerA) return 0;
        return CompareWithToday(ToSystemTime(ReadRecord(pointerA)));
    case kFirstWeekdayOfPreviousMonth:
        if (!pointerA) return 0;
        return FirstWeekdayOfPreviousMonth(ToSystemTime(ReadRecord(pointerA)));
    case kFirstWeekdayOfNextMonth:
        if (!pointerA) return 0;
        return FirstWeekdayOfNextMonth(ToSystemTime(ReadRecord(pointerA)));
    case kFirstWeekdayOfTodaysMonth: return FirstWeekdayOfTodaysMonth();
    case kDaysInMonth: return DaysInMonth(Number(a), Number(b));
    case kDayColumn:
        if (!pointerA) return -1;
        return DayColumn(static_cast<const uint8_t*>(pointerA), Number(b));
    case kWeekdayOfNewYear: return WeekdayOfNewYear(Number(a));
    case kFillMonthGrid:
        if (pointerA && pointerB)
            FillMonthGrid(ToSystemTime(ReadRecord(pointerB)), static_cast<uint8_t*>(const_cast<void*>(pointerA)));
        return 0;
    case kMonthName: return Pointer(MonthName(Number(a), Number(b)));
    case kWeekdayName: return Pointer(WeekdayName(Number(a), Number(b)));
    default: return 0;
    }
}
