/*
 * Converts a UTC file time to calendar fields, then adds nine hours by hand, stepping the date and
 * weekday forward when the hour passes 23.
 */
#include "japan_time.h"

namespace {

constexpr WORD kHoursAhead = 9;

WORD LastDayOf(WORD year, WORD month) {
    switch (month) {
        case 2:
            // Every year divisible by 4 is treated as a leap year here, century years included.
            return year % 4 == 0 ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

// The day after t's date, the weekday following along (Saturday, 6, is
// followed by Sunday, 0).
void StepToNextDay(SYSTEMTIME& t) {
    t.wDayOfWeek = static_cast<WORD>((t.wDayOfWeek + 1) % 7);
    if (t.wDay < LastDayOf(t.wYear, t.wMonth)) {
        ++t.wDay;
        return;
    }
    t.wDay = 1;
    if (t.wMonth < 12) {
        ++t.wMonth;
    } else {
        t.wMonth = 1;
        ++t.wYear;
    }
}

}  // namespace

SYSTEMTIME JapanTimeFromUtc(const FILETIME& utc) {
    SYSTEMTIME t{};
    if (!FileTimeToSystemTime(&utc, &t)) return SYSTEMTIME{};
    t.wHour = static_cast<WORD>(t.wHour + kHoursAhead);
    // An hour of 20 UTC gives 29, which becomes hour 5 of the next day; from the last day of month
    // 12 that is day 1 of month 1 of the following year.
    if (t.wHour >= 24) {
        t.wHour = static_cast<WORD>(t.wHour - 24);
        StepToNextDay(t);
    }
    return t;
}
