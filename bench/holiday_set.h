#pragma once
// The holidays of one year as a set of month * 100 + day, read through the
// holiday service: what the benchmarks compare the file lookups against. The
// first open writes the year's default file when it is missing.
#include <cstdio>
#include <set>

#include "calendar/holiday_service.h"

inline std::set<int> BenchHolidaySet(HolidayService& service, int year) {
    std::set<int> set;
    service.OpenHolidayFile(year, 0);
    char piece[8];
    while (service.ReadHolidayLine(piece, year)) {
        int month = 0, day = 0;
        if (std::sscanf(piece, "%d_%d", &month, &day) == 2) set.insert(month * 100 + day);
    }
    service.CloseHolidayFile(year, 0);
    return set;
}
