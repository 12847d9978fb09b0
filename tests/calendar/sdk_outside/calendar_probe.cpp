// Prints what a tool would show: national holidays with their names and the
// era of a few dates, in UTF-8.
#include <cstdio>

#include "almanook_sdk/calendar_calls.h"
#include "almanook_sdk/japanese_calendar.h"

int main() {
    for (const NationalHoliday& holiday : NationalHolidaysOfYear(2026))
        std::printf("2026-%02d-%02d %s\n", holiday.month, holiday.day, reinterpret_cast<const char*>(holiday.nameUtf8));
    const int dates[][3] = {{2019, 4, 30}, {2019, 5, 1}, {2026, 3, 15}};
    for (const auto& date : dates) {
        JapaneseEraDate era;
        if (JapaneseEraOf(date[0], date[1], date[2], &era))
            std::printf("%d-%02d-%02d %s\n", date[0], date[1], date[2],
                        reinterpret_cast<const char*>(JapaneseEraYearTextUtf8(era).c_str()));
    }
    // The host helpers link as well (there is no host to call here).
    MonthGrid (*volatile grid)(ToolHostObject*, int, int) = &HostMonthGrid;
    const char* (*volatile name)(ToolHostObject*, int, int, int) = &HostHolidayName;
    std::printf("host helpers %s\n", grid && name ? "linked" : "missing");
    return 0;
}
