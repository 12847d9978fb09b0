// The year calendar: twelve month grids in two columns, Sundays and holidays
// in red, Saturdays in blue.
#include <cstdio>
#include <cstring>

#include "accessories/accessory_contents.h"
#include "accessories/gdi_objects.h"
#include "calendar/date_service.h"

namespace {

constexpr COLORREF kTitleColour = RGB(160, 0, 0);
constexpr COLORREF kMonthColour = RGB(0, 150, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);

void PutText(HDC dc, int x, int y, const char* text, COLORREF colour) {
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

// Resets runningWeekday to the year's first weekday, then draws January to December in order. Each
// DrawMonth leaves runningWeekday at the column after its last day, and the next month takes that
// as its first.
void AccessoryContents::DrawYearCalendar(HDC dc, const RECT* rect) {
    const RECT r = rect ? *rect : contentRect;
    runningWeekday = firstWeekday;

    // The fill takes its origin from r but its size from contentRect, so a passed rect moves the
    // background without resizing it.
    const RECT background{r.left, r.top, r.left + (contentRect.right - contentRect.left),
                          r.top + (contentRect.bottom - contentRect.top)};
    FillSolid(dc, background, RGB(255, 255, 255));
    RECT edge = r;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);

    {
        char title[16];
        std::snprintf(title, sizeof title, " %d", displayedYear);
        title[5] = '\0';  // a space and four digits, even for a longer year
        ScopedSelection font(dc, CreateAccessoryFont(28, 10, FW_BOLD));
        PutText(dc, r.left, r.top, title, kTitleColour);
    }

    // The year's file stays open, so the lookups of the single days share
    // one reading of it.
    HoldHolidays(displayedYear);
    // p is the column (1 for January to June, 2 for July to December) and q the row. This order
    // keeps the months consecutive for runningWeekday.
    for (int p = 1; p <= 2; ++p)
        for (int q = 1; q <= 6; ++q) DrawMonth(dc, kYearLayout, p, q, r, 0);
}

// In kYearLayout, p and q are column and row and the weekday comes from runningWeekday, so p=2,
// q=3 gives September. Otherwise p is the year, q the month and w the weekday of the 1st.
void AccessoryContents::DrawMonth(HDC dc, MonthLayout layout, int p, int q, const RECT& r, int w) {
    const bool yearLayout = layout == kYearLayout;
    const int year = yearLayout ? displayedYear : p;
    const int month = yearLayout ? q + 6 * (p - 1) : q;
    const int weekday = yearLayout ? runningWeekday : w;

    SYSTEMTIME first = {};
    first.wYear = static_cast<WORD>(year);
    first.wMonth = static_cast<WORD>(month);
    first.wDay = 1;
    first.wDayOfWeek = static_cast<WORD>(weekday);
    uint8_t grid[kMonthGridCells] = {};
    DateService::FillMonthGrid(first, grid);

    if (yearLayout) {
        char label[8];
        std::snprintf(label, sizeof label, "%2d", month);
        ScopedSelection font(dc, CreateAccessoryFont(14, 0, FW_NORMAL, "ＭＳＰゴシック"));
        // For example, January (p=1, q=1) puts its label at r.left+10, r.top+26.
        PutText(dc, r.left + 100 * p - 90, r.top + 40 * q - 14, label, kMonthColour);
    }

    ScopedSelection font(dc, CreateAccessoryFont(yearLayout ? 9 : 7, 0, FW_NORMAL));
    OpenHolidays(year);
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            const int day = grid[row * 7 + column];
            // A zero cell lies outside the month and is left blank.
            if (day == 0) continue;
            // Column 0 is red and column 6 blue, and a holiday turns any column red.
            COLORREF colour = column == 0 ? kRed : column == 6 ? kBlue : kBlack;
            if (IsHoliday(year, month, day)) colour = kRed;
            SetBkMode(dc, TRANSPARENT);
            char text[4];
            std::snprintf(text, sizeof text, "%d", day);
            // For example, July's first row, column 0 (p=2, q=1) lands at r.left+125, r.top+30.
            if (yearLayout)
                PutText(dc, r.left + 100 * p + 11 * column - 75, r.top + 40 * q + 7 * row - 10, text, colour);
            else
                PutText(dc, r.left + 8 * column, r.top + 6 * row, text, colour);
            // After the loops this holds the column after the month's last day. A last day in
            // column 3 gives 4, which the year layout uses as the next month's first weekday.
            runningWeekday = column + 1;
        }
    }
    CloseHolidays(year);
}
