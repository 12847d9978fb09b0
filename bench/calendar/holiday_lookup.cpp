// Runs the year calendar's holiday lookups the way a paint asks for them: for
// every day of one year, open the year's file for reading, ask whether the
// day is a holiday, close. The same lookups are then answered from a set of
// the year's holidays held in memory. Prints both times per paint and their
// ratio, measured in one run.
//
// The year's default file is written once in a scratch data folder below the
// working folder and removed at the end. The rounds rotate which of them goes
// first. A third measure opens the file once for the whole paint.
//
// Usage: holiday_lookup [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "calendar/holiday_service.h"
#include "bench/bench_timing.h"
#include "bench/holiday_set.h"

namespace {

constexpr int kYear = 2010;

struct Day {
    int month, day;
};

std::vector<Day> DaysOf(int year) {
    std::vector<Day> days;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DateService::DaysInMonth(year, month); ++day) days.push_back({month, day});
    return days;
}

// One paint through the service: three calls per day cell.
int PaintThroughFiles(HolidayService& service, const std::vector<Day>& days) {
    int holidays = 0;
    for (const Day& d : days) {
        service.Call(HolidayService::kOpenHolidayFile, kYear, 0, 0);
        holidays += static_cast<int>(service.Call(HolidayService::kIsHoliday, d.month, d.day, kYear));
        service.Call(HolidayService::kCloseHolidayFile, kYear, 0, 0);
    }
    return holidays;
}

// The same lookups with the file opened once for the whole paint.
int PaintWithOneOpen(HolidayService& service, const std::vector<Day>& days) {
    int holidays = 0;
    service.Call(HolidayService::kOpenHolidayFile, kYear, 0, 0);
    for (const Day& d : days)
        holidays += static_cast<int>(service.Call(HolidayService::kIsHoliday, d.month, d.day, kYear));
    service.Call(HolidayService::kCloseHolidayFile, kYear, 0, 0);
    return holidays;
}

int PaintFromMemory(const std::set<int>& set, const std::vector<Day>& days) {
    int holidays = 0;
    for (const Day& d : days) holidays += set.count(d.month * 100 + d.day) ? 1 : 0;
    return holidays;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::string data = std::string(current) + "\\holiday_bench_" + std::to_string(GetCurrentProcessId());
    const std::string folder = data + "\\holiday";
    CreateDirectoryA(data.c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);

    SYSTEMTIME today = {};
    GetLocalTime(&today);
    DateService dates(today);
    HolidayService service(dates, data.c_str());

    const std::vector<Day> days = DaysOf(kYear);
    const std::set<int> set = BenchHolidaySet(service, kYear);  // the first open writes the default file

    std::vector<double> fileTimes, oneOpenTimes, memoryTimes;
    int fileHolidays = 0, oneOpenHolidays = 0, memoryHolidays = 0;
    volatile int sink = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int pass = 0; pass < 3; ++pass) {
            const int which = (round + pass) % 3;
            const double start = BenchSecondsNow();
            if (which == 0) {
                fileHolidays = PaintThroughFiles(service, days);
                fileTimes.push_back(BenchSecondsNow() - start);
            } else if (which == 1) {
                oneOpenHolidays = PaintWithOneOpen(service, days);
                oneOpenTimes.push_back(BenchSecondsNow() - start);
            } else {
                // Many repetitions, as one pass is too short for the clock.
                constexpr int kRepeats = 1000;
                for (int i = 0; i < kRepeats; ++i) sink = sink + (memoryHolidays = PaintFromMemory(set, days));
                memoryTimes.push_back((BenchSecondsNow() - start) / kRepeats);
            }
        }
    }

    const std::string file = folder + "\\holiday_" + std::to_string(kYear) + ".dat";
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
    RemoveDirectoryA(data.c_str());

    const double fileMedian = BenchMedian(fileTimes), oneOpenMedian = BenchMedian(oneOpenTimes),
                 memoryMedian = BenchMedian(memoryTimes);
    const bool agree = fileHolidays == memoryHolidays && oneOpenHolidays == memoryHolidays;
    std::printf("Holiday lookups of one year calendar paint (%zu day cells, %zu service calls), %d rounds\n",
                days.size(), days.size() * 3, rounds);
    std::printf("  holidays found: per cell %d, one open %d, memory %d%s\n", fileHolidays, oneOpenHolidays,
                memoryHolidays, agree ? "" : "  (MISMATCH)");
    std::printf("  open, IsHoliday, close per cell: %10.3f ms per paint (median)\n", fileMedian * 1000.0);
    std::printf("  one open per paint:              %10.3f ms per paint (median)\n", oneOpenMedian * 1000.0);
    std::printf("  set in memory:                   %10.6f ms per paint (median)\n", memoryMedian * 1000.0);
    if (memoryMedian > 0) {
        std::printf("  ratio per cell / memory:         %10.0f\n", fileMedian / memoryMedian);
        std::printf("  ratio one open / memory:         %10.0f\n", oneOpenMedian / memoryMedian);
    }
    return agree ? 0 : 1;
}
