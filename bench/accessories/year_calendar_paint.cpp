// Paints the year calendar into a memory device context three ways and
// prints the median time per paint and the ratios, measured in one run:
//   - as the window paints it: the year's holiday file through the holiday
//     service, held open for the whole paint;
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

namespace {

constexpr int kYear = 2010;

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::set<int> LoadSet(HolidayService& service) {
    std::set<int> set;
    service.OpenHolidayFile(kYear, 0);
    char piece[8];
    while (service.ReadHolidayLine(piece, kYear)) {
        int month = 0, day = 0;
        if (std::sscanf(piece, "%d_%d", &month, &day) == 2) set.insert(month * 100 + day);
    }
    service.CloseHolidayFile(kYear, 0);
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    BenchUser user;
    HolidayService& service = user.Host().Holidays();
    const std::set<int> set = LoadSet(service);  // the first open writes the default file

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

    int found[3] = {};
    auto fromFileOnce = AccessoryContents::HolidayLookup();
    auto perCell = [&](int year, int month, int day) {
        service.OpenHolidayFile(year, 0);
        const bool holiday = service.IsHoliday(month, day, year) == 1;
        service.CloseHolidayFile(year, 0);
        found[1] += holiday;
        return holiday;
    };
    auto fromMemory = [&](int, int month, int day) {
        const bool holiday = set.count(month * 100 + day) != 0;
        found[2] += holiday;
        return holiday;
    };
    const AccessoryContents::HolidayLookup lookups[3] = {fromFileOnce, perCell, fromMemory};

    std::vector<double> times[3];
    contents.DrawYearCalendar(dc, &rect);  // fonts and file warmed up
    for (int round = 0; round < rounds; ++round) {
        for (int pass = 0; pass < 3; ++pass) {
            const int which = (round + pass) % 3;
            contents.holidayLookup = lookups[which];
            const double start = Now();
            contents.DrawYearCalendar(dc, &rect);
            GdiFlush();
            times[which].push_back(Now() - start);
        }
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);

    const double once = Median(times[0]), cell = Median(times[1]), memory = Median(times[2]);
    std::printf("Year calendar paint into a memory device context (%d), %d rounds\n", kYear, rounds);
    std::printf("  holidays found per paint: per cell %d, memory %d\n", found[1] / rounds, found[2] / rounds);
    std::printf("  file held open for the paint:    %8.3f ms per paint (median)\n", once * 1000.0);
    std::printf("  open, ask, close per day cell:   %8.3f ms per paint (median)\n", cell * 1000.0);
    std::printf("  holidays from a set in memory:   %8.3f ms per paint (median)\n", memory * 1000.0);
    std::printf("  ratio file held open / memory:   %8.2f (goal at most 1.5)\n", once / memory);
    std::printf("  ratio per day cell / memory:     %8.2f\n", cell / memory);
    return found[1] == found[2] ? 0 : 1;
}
