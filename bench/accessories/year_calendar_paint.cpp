// Paints the year calendar into a memory device context and prints the
// median time per paint and the ratios, measured in one run:
//   - as the window repaints it: the shown year's holiday file, kept open
//     from paint to paint, asked through the holiday service for every day;
//   - as the first paint after a change of year or a refresh: the same with
//     one reading of the file;
//   - each day cell opening, asking and closing the file on its own (a fresh
//     reading of the file per cell);
//   - the holidays taken from a set in memory.
// The rounds rotate which way goes first.
//
// Usage: year_calendar_paint [rounds]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "accessories/accessory_contents.h"
#include "bench_user.h"
#include "bench/bench_timing.h"
#include "bench/holiday_set.h"

namespace {

constexpr int kYear = 2010;

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    BenchUser user;
    HolidayService& service = user.Host().Holidays();
    const std::set<int> set = BenchHolidaySet(service, kYear);  // the first open writes the default file

    const RECT rect{0, 0, 222, 280};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 222, 280);
    ReleaseDC(nullptr, screen);
    HGDIOBJ previous = SelectObject(dc, bitmap);

    AccessoryContents contents;
    contents.host = &user.Host();
    contents.InitContents(nullptr, rect);
    contents.displayedYear = kYear;
    contents.firstWeekday = user.Host().Dates().WeekdayOfNewYear(kYear);

    int found[4] = {};
    auto perCell = [&](int year, int month, int day) {
        service.OpenHolidayFile(year, 0);
        const bool holiday = service.IsHoliday(month, day, year) == 1;
        service.CloseHolidayFile(year, 0);
        found[2] += holiday;
        return holiday;
    };
    auto fromMemory = [&](int, int month, int day) {
        const bool holiday = set.count(month * 100 + day) != 0;
        found[3] += holiday;
        return holiday;
    };

    enum Way { kRepaint, kFirstPaint, kPerCell, kMemory, kWays };
    std::vector<double> times[kWays];
    contents.DrawYearCalendar(dc, &rect);  // fonts and file warmed up
    for (int round = 0; round < rounds; ++round) {
        for (int pass = 0; pass < kWays; ++pass) {
            const int which = (round + pass) % kWays;
            contents.holidayLookup = nullptr;
            contents.ReleaseHolidays();
            if (which == kRepaint) contents.DrawYearCalendar(dc, &rect);  // takes the file up
            if (which == kPerCell) contents.holidayLookup = perCell;
            if (which == kMemory) contents.holidayLookup = fromMemory;
            const double start = BenchSecondsNow();
            contents.DrawYearCalendar(dc, &rect);
            GdiFlush();
            times[which].push_back(BenchSecondsNow() - start);
        }
    }
    contents.holidayLookup = nullptr;
    contents.ReleaseHolidays();
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);

    const double repaint = BenchMedian(times[kRepaint]), first = BenchMedian(times[kFirstPaint]),
                 cell = BenchMedian(times[kPerCell]), memory = BenchMedian(times[kMemory]);
    std::printf("Year calendar paint into a memory device context (%d), %d rounds\n", kYear, rounds);
    std::printf("  holidays found per paint: per cell %d, memory %d\n", found[2] / rounds, found[3] / rounds);
    std::printf("  repaint, file kept open:         %8.3f ms per paint (median)\n", repaint * 1000.0);
    std::printf("  first paint, one reading:        %8.3f ms per paint (median)\n", first * 1000.0);
    std::printf("  open, ask, close per day cell:   %8.3f ms per paint (median)\n", cell * 1000.0);
    std::printf("  holidays from a set in memory:   %8.3f ms per paint (median)\n", memory * 1000.0);
    std::printf("  ratio repaint / memory:          %8.2f (goal at most 1.5)\n", repaint / memory);
    std::printf("  ratio first paint / memory:      %8.2f\n", first / memory);
    std::printf("  ratio per day cell / memory:     %8.2f\n", cell / memory);
    return found[2] == found[3] ? 0 : 1;
}
