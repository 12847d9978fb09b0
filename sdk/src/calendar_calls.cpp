// The host's date and holiday services as a calendar needs them.
#include "almanook_sdk/calendar_calls.h"

#include <windows.h>

#include <cstring>

#include "almanook_sdk/host_calls.h"
#include "almanook_sdk/japanese_calendar.h"

namespace {

// Takes a host result as a 32-bit signed number, the form in which years, months, days, weekdays
// and day counts come back.
int Number(ContractValue value) { return static_cast<int32_t>(value); }

}  // namespace

// The host is asked once per field, in the order year, month, day, weekday, since a braced list is
// evaluated left to right.
CalendarDay HostToday(ToolHostObject* host) {
    return {Number(HostDateService(host, kDateTodayYear, 0, 0)), Number(HostDateService(host, kDateTodayMonth, 0, 0)),
            Number(HostDateService(host, kDateTodayDay, 0, 0)), Number(HostDateService(host, kDateTodayWeekday, 0, 0))};
}

// Scans the 42 cells, six rows of seven; cell 9 gives row 1, column 2. Days below 1 are refused
// first, so cells left at 0 never match.
bool MonthGrid::Find(int day, int* row, int* column) const {
    if (day < 1) return false;
    for (int cell = 0; cell < 42; ++cell) {
        if (cells[cell] != day) continue;
        if (row) *row = cell / 7;
        if (column) *column = cell % 7;
        return true;
    }
    return false;
}

MonthGrid HostMonthGrid(ToolHostObject* host, int year, int month) {
    MonthGrid grid = {};
    // A month outside 1-12 or a year outside what the WORD of SYSTEMTIME holds gives the zeroed
    // grid.
    if (month < 1 || month > 12 || year < 0 || year > 0xFFFF) return grid;
    // The weekday of the month's 1st, by the host's own calendar.
    int weekday = Number(HostDateService(host, kDateWeekdayOfNewYear, year, 0));
    // Each earlier month's length is added to the weekday of January 1st, modulo 7: weekday 3 and
    // a 31-day January give (3 + 31) % 7 = 6 for February 1st.
    for (int before = 1; before < month; ++before)
        weekday = (weekday + Number(HostDateService(host, kDateDaysInMonth, year, before))) % 7;
    SYSTEMTIME first = {};
    first.wYear = static_cast<WORD>(year);
    first.wMonth = static_cast<WORD>(month);
    first.wDayOfWeek = static_cast<WORD>(weekday);
    first.wDay = 1;
    HostDateService(host, kDateFillMonthGrid, reinterpret_cast<ContractValue>(grid.cells),
                    reinterpret_cast<ContractValue>(&first));
    return grid;
}

bool HostIsUserHoliday(ToolHostObject* host, int year, int month, int day) {
    // The year's holiday file is opened for reading around this one question and closed again, so
    // every call reads it afresh; only a result of exactly 1 counts as listed.
    HostHolidayService(host, kHolidayOpenFile, year, kHolidayRead, 0);
    const bool listed = HostHolidayService(host, kHolidayIsHoliday, month, day, year) == 1;
    HostHolidayService(host, kHolidayCloseFile, year, kHolidayRead, 0);
    return listed;
}

const char* HostHolidayName(ToolHostObject* host, int year, int month, int day) {
    if (!HostIsUserHoliday(host, year, month, day)) return nullptr;
    // A day the user's file lists but the national table does not name gives "" rather than null,
    // so null keeps meaning no holiday.
    const char* name = NationalHolidayName(year, month, day);
    return name ? name : "";
}
