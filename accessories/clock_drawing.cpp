// The analog and the digital clock. Both paint the whole picture each time.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "accessories/accessory_contents.h"
#include "accessories/digit_font.h"
#include "accessories/gdi_objects.h"
#include "calendar/date_service.h"

namespace {

// The dial's angles take pi as 3.14.
constexpr double kRadiansPerMinuteMark = 0.10466666666666667;
// An hour is five minute-mark steps.
constexpr double kRadiansPerHour = 0.5233333333333333;
// The hour-step spread over 60 minutes, so the hour hand moves a little each minute.
constexpr double kRadiansPerHourHandMinute = 0.008722222222222223;

constexpr COLORREF kAnalogBackground = RGB(255, 255, 200);
constexpr COLORREF kDateColour = RGB(160, 0, 0);
constexpr COLORREF kPlateEdge = RGB(150, 150, 150);
constexpr COLORREF kQuarterColour = RGB(50, 50, 150);
constexpr COLORREF kQuarterMark = RGB(0, 0, 200);
constexpr COLORREF kHourColour = RGB(0, 150, 0);
constexpr COLORREF kMinuteHand = RGB(160, 0, 0);
constexpr COLORREF kHourHand = RGB(255, 0, 0);
constexpr COLORREF kDigitalBackground = RGB(100, 100, 100);
constexpr COLORREF kDigitalDate = RGB(255, 255, 255);
constexpr COLORREF kDot = RGB(255, 255, 0);

// Truncates toward zero rather than rounding, so 12.9 becomes 12.
int Trunc(double value) { return static_cast<int>(value); }

void DateLine(const SYSTEMTIME& time, char (&text)[64]) {
    // Year, month and day in fixed widths, then the weekday name. Taking % 7 keeps the weekday
    // index within 0..6.
    std::snprintf(text, sizeof text, "%4d. %2d. %2d  %s", time.wYear, time.wMonth, time.wDay,
                  DateService::WeekdayName(time.wDayOfWeek % 7, 0));
}

void PutText(HDC dc, int x, int y, const char* text, COLORREF colour) {
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
}

void EtchedEdge(HDC dc, RECT rect) { DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT); }

// A hand drawn outwards from the centre in segments of growing radius.
struct HandSegment {
    int penWidth;
    int radius;
};

template <size_t N>
void DrawHand(HDC dc, double cx, int cy, double angle, COLORREF colour, const HandSegment (&segments)[N]) {
    MoveToEx(dc, Trunc(cx), cy, nullptr);
    for (const HandSegment& segment : segments) {
        // Each segment starts where the previous one ended, so a hand can change thickness along
        // its length.
        ScopedSelection pen(dc, SolidPen(segment.penWidth, colour));
        LineTo(dc, Trunc(cx + segment.radius * std::cos(angle)), Trunc(cy + segment.radius * std::sin(angle)));
    }
}

void DrawMark(HDC dc, double cx, int cy, double angle, int penWidth, COLORREF colour) {
    ScopedSelection pen(dc, SolidPen(penWidth, colour));
    // Every mark runs from radius 70 to radius 75 around the centre.
    MoveToEx(dc, Trunc(cx + 70 * std::cos(angle)), Trunc(cy + 70 * std::sin(angle)), nullptr);
    LineTo(dc, Trunc(cx + 75 * std::cos(angle)), Trunc(cy + 75 * std::sin(angle)));
}

}  // namespace

void AccessoryContents::DrawAnalogClock(HDC dc, const RECT* rect) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DrawAnalogClockAt(dc, rect, now);
}

void AccessoryContents::DrawDigitalClock(HDC dc, const RECT* rect) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DrawDigitalClockAt(dc, rect, now);
}

void AccessoryContents::DrawAnalogClockAt(HDC dc, const RECT* rect, const SYSTEMTIME& time) {
    // With no rectangle given, the clock is drawn into contentRect.
    const RECT r = rect ? *rect : contentRect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;

    FillSolid(dc, r, kAnalogBackground);
    EtchedEdge(dc, r);
    SetBkMode(dc, TRANSPARENT);

    // The date and the four quarter numbers share one font, made once a paint.
    const HFONT bigFont = CreateAccessoryFont(28, 10, FW_BOLD);
    char date[64];
    DateLine(time, date);
    {
        ScopedSelection font(dc, bigFont, false);
        PutText(dc, r.left + 15, r.top + 10, date, kDateColour);
    }

    // A white plate inset 10 pixels at each side, 47 from the top and 23 from the bottom. Only its
    // top and left edges get a grey line.
    const RECT plate{r.left + 10, r.top + 47, r.left + 10 + (width - 20), r.top + 47 + (height - 70)};
    FillSolid(dc, plate, RGB(255, 255, 255));
    {
        ScopedSelection pen(dc, SolidPen(1, kPlateEdge));
        MoveToEx(dc, r.left + 10, r.top + 47, nullptr);
        LineTo(dc, r.left + 10, r.bottom - 23);
        MoveToEx(dc, r.left + 10, r.top + 47, nullptr);
        LineTo(dc, r.right - 10, r.top + 47);
    }

    // The centre's x comes from the content width rather than r's width, and its y is fixed 150
    // pixels below the top. With the 222-pixel canvas, the centre is r.left + 111.
    const double cx = r.left + (contentRect.right - contentRect.left) * 0.5;
    const int cy = r.top + 150;
    for (int i = 0; i < 60; ++i) {
        // Angle 0 points right and y grows downward, so subtracting 15 steps puts mark 0 at the
        // top and mark 15 at the right.
        const double angle = (i - 15) * kRadiansPerMinuteMark;
        char number[4];
        if (i % 15 == 0) {
            // Marks 0, 15, 30 and 45 show 12, 3, 6 and 9 in the big font, with thicker marks.
            std::snprintf(number, sizeof number, "%d", i == 0 ? 12 : i / 5);
            {
                ScopedSelection font(dc, bigFont, false);
                PutText(dc, Trunc(cx - 8 + 90 * std::cos(angle)), Trunc(r.top + 138 + 90 * std::sin(angle)), number,
                         kQuarterColour);
            }
            DrawMark(dc, cx, cy, angle, 3, kQuarterMark);
        } else if (i % 5 == 0) {
            std::snprintf(number, sizeof number, "%d", i / 5);
            // The other hour numbers use the font already selected in dc.
            PutText(dc, Trunc(cx - 5 + 90 * std::cos(angle)), Trunc(r.top + 140 + 90 * std::sin(angle)), number,
                     kHourColour);
            DrawMark(dc, cx, cy, angle, 2, kHourColour);
        } else {
            DrawMark(dc, cx, cy, angle, 1, kPlateEdge);
        }
    }

    // The minute hand moves in whole minutes; seconds are not shown.
    const double minuteAngle = (time.wMinute - 15) * kRadiansPerMinuteMark;
    DrawHand(dc, cx, cy, minuteAngle, kMinuteHand, {{3, 30}, {2, 60}, {1, 70}});

    // Maps to a 12-hour dial: 13..23 become 1..11, and both 0 and 12 land at the top.
    const int hour = time.wHour > 12 ? time.wHour - 12 : time.wHour;
    // For example, 3:30 gives 0 hour-steps plus 30 × 0.00872, half-way from 3 to 4.
    const double hourAngle = (hour - 3) * kRadiansPerHour + time.wMinute * kRadiansPerHourHandMinute;
    DrawHand(dc, cx, cy, hourAngle, kHourHand, {{3, 30}, {2, 40}, {3, 45}});

    // The big font is deleted after its last use, before the hub is drawn.
    DeleteObject(bigFont);

    ScopedSelection hub(dc, GetStockObject(BLACK_BRUSH), false);
    // The hub is drawn last, over the hands, as a 10-pixel circle centred on (cx, top + 150).
    Ellipse(dc, Trunc(cx - 5), r.top + 145, Trunc(cx + 5), r.top + 155);
}

void AccessoryContents::DrawDigitalClockAt(HDC dc, const RECT* rect, const SYSTEMTIME& time) {
    const RECT r = rect ? *rect : contentRect;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;

    char timeText[8];
    // Taking % 100 keeps each field at two digits, so the text fits the buffer as four digits; for
    // example, 9:05 gives "0905".
    std::snprintf(timeText, sizeof timeText, "%02d%02d", time.wHour % 100, time.wMinute % 100);

    // The background is sized from contentRect, while the edge follows r.
    const RECT background{r.left, r.top, r.left + (contentRect.right - contentRect.left),
                          r.top + (contentRect.bottom - contentRect.top)};
    FillSolid(dc, background, kDigitalBackground);
    EtchedEdge(dc, r);
    SetBkMode(dc, TRANSPARENT);

    // The font height is one twelfth of the height but at least 10, and at the minimum the weight
    // drops to normal. A height of 280 gives 23, bold.
    int fontHeight = height / 12;
    int weight = FW_BOLD;
    if (fontHeight < 10) {
        fontHeight = 10;
        weight = FW_NORMAL;
    }
    char date[64];
    DateLine(time, date);
    {
        ScopedSelection font(dc, CreateAccessoryFont(fontHeight, 0, weight));
        PutText(dc, r.left + fontHeight / 2 + 1, r.top + fontHeight / 2 + 1, date, kDigitalDate);
    }

    // The dot pitch is 90% of the width across 42 columns and half the height across 30 rows,
    // rounded to the nearest pixel. A 222 × 280 area gives a = 199, so px = 5, and b = 140, so py
    // = 5.
    const int a = 9 * width / 10;
    const int px = a / 42 + (a % 42 > 21 ? 1 : 0);
    const int b = 5 * height / 10;
    const int py = b / 30 + (b % 30 > 15 ? 1 : 0);
    // Each dot is one pixel smaller than its pitch, to leave a gap, and is at least 1 pixel.
    const int dotWidth = px - 1 < 1 ? 1 : px - 1;
    const int dotHeight = py - 1 < 1 ? 1 : py - 1;
    // The matrix starts six dot rows plus the font height below the top.
    const int y0 = r.top + 6 * py + fontHeight;
    // When the full matrix would not fit, pairs of columns or rows share one position, which
    // halves the matrix along that axis.
    const bool pairColumns = width - px < 42;
    const bool pairRows = r.bottom - y0 < 30;

    ScopedSelection pen(dc, SolidPen(1, kDot));
    ScopedSelection brush(dc, CreateSolidBrush(kDot));
    for (int column = 0; column < kClockColumns; ++column) {
        // Columns start one pitch in from the left edge.
        const int x = r.left + ((pairColumns ? column / 2 : column) + 1) * px;
        for (int row = 0; row < kClockRows; ++row) {
            if (!IsDigitDot(column, row, timeText)) continue;
            const int y = y0 + (pairRows ? row / 2 : row) * py;
            Ellipse(dc, x, y, x + dotWidth, y + dotHeight);
        }
    }
}
