// The two clocks drawn at fixed times into memory canvases, and the dot font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "accessories/accessory_contents.h"
#include "accessories/digit_font.h"
#include "accessory_fixture.h"

namespace {

constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGrey = RGB(100, 100, 100);

// Dots read from the glyph table by hand: (column, row, text, lit).
struct DotCase {
    int column, row;
    const char* text;
    bool lit;
};

TEST(DigitDots, FollowTheGlyphsAndTheColon) {
    const DotCase cases[] = {
        {3, 4, "0000", true},     {2, 4, "0000", false},   {1, 6, "0000", true},    {4, 10, "0000", false},
        {0, 10, "0000", false},   {9, 10, "0000", false},  {1, 3, "8888", false},   {3, 27, "8888", false},
        {12, 26, "0100", true},   {11, 26, "0100", false}, {17, 26, "0100", true},  {18, 26, "0100", false},
        {22 + 1, 19, "0040", true}, {22 + 8, 19, "0040", true}, {22 + 1, 18, "0040", true},
        {32 + 1, 4, "0007", false}, {32 + 2, 4, "0007", true},  {32 + 8, 4, "0007", true},
        {20, 12, "1234", true},   {21, 13, "1234", true},  {20, 16, "1234", true},  {21, 17, "1234", true},
        {20, 14, "1234", false},  {21, 15, "1234", false}, {20, 11, "1234", false}, {21, 18, "1234", false},
        // Outside the matrix, and texts that are no four digits.
        {42, 10, "8888", false},  {-1, 10, "8888", false}, {5, 30, "8888", false},  {5, -1, "8888", false},
        {35, 10, "88", false},    {5, 10, "x888", false},  {15, 10, "8:88", false},
    };
    for (const DotCase& c : cases)
        EXPECT_EQ(IsDigitDot(c.column, c.row, c.text) != FALSE, c.lit)
            << "column " << c.column << " row " << c.row << " text " << c.text;
    EXPECT_FALSE(IsDigitDot(5, 10, nullptr));
}

TEST(DigitDots, BorderRowsAndColumnsOfEveryDigitStayDark) {
    for (int digit = 0; digit <= 9; ++digit) {
        int lit = 0;
        for (int row = 0; row < kClockRows; ++row)
            for (int column = 0; column < kDigitColumns; ++column) {
                const bool dot = DigitFont(digit, row, column);
                lit += dot;
                if (row < 4 || row > 26 || column == 0 || column == 9) EXPECT_FALSE(dot) << digit << " " << row << " " << column;
            }
        EXPECT_GT(lit, 20) << digit;
    }
}

struct DigitalCase {
    const char* name;
    int width, height;
    int hour, minute;
    const char* text;
};

// Every matrix position of the accessory window's canvas: a 4 x 4 dot every
// 5 pixels from (5, 53) where the font lights one, the grey ground elsewhere.
TEST(DigitalClock, DotsAtTheFullCanvas) {
    const DigitalCase cases[] = {{"0005", 222, 280, 0, 5, "0005"}, {"2359", 222, 280, 23, 59, "2359"}};
    for (const DigitalCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccessoryContents contents;
        RECT rect{0, 0, c.width, c.height};
        contents.contentRect = rect;
        MemoryCanvas canvas(c.width, c.height);
        contents.DrawDigitalClockAt(canvas.Dc(), &rect, TimeOf(2010, 3, 18, 4, c.hour, c.minute));
        int lit = 0;
        for (int column = 0; column < 42; ++column)
            for (int row = 0; row < 30; ++row) {
                const int x = (column + 1) * 5, y = 53 + row * 5;
                const bool expected = IsDigitDot(column, row, c.text);
                lit += expected;
                EXPECT_EQ(canvas.Pixel(x + 1, y + 1), expected ? kYellow : kGrey) << column << "," << row;
                EXPECT_EQ(canvas.Pixel(x + 2, y + 2), expected ? kYellow : kGrey) << column << "," << row;
                EXPECT_EQ(canvas.Pixel(x + 4, y + 2), kGrey) << "gap after " << column << "," << row;
            }
        EXPECT_GT(lit, 100);
    }
}

// The on-window accessory's strip: 2 x 1 dots every 3 pixels from (3, 16),
// rows drawn in pairs onto one line.
TEST(DigitalClock, CompactDotsInASmallArea) {
    AccessoryContents contents;
    RECT rect{0, 0, 136, 34};
    contents.contentRect = rect;
    MemoryCanvas canvas(136, 34);
    contents.DrawDigitalClockAt(canvas.Dc(), &rect, TimeOf(2010, 3, 18, 4, 13, 40));
    for (int column = 0; column < 42; ++column)
        for (int pair = 0; pair < 15; ++pair) {
            const bool expected = IsDigitDot(column, 2 * pair, "1340") || IsDigitDot(column, 2 * pair + 1, "1340");
            const int x = (column + 1) * 3, y = 16 + pair;
            const bool yellow = canvas.Pixel(x, y) == kYellow || canvas.Pixel(x + 1, y) == kYellow;
            EXPECT_EQ(yellow, expected) << column << "," << pair;
            EXPECT_NE(canvas.Pixel(x + 2, y), kYellow) << "gap after " << column << "," << pair;
        }
    // Nothing lies below the last pair of rows.
    for (int x = 2; x < 134; ++x) EXPECT_NE(canvas.Pixel(x, 31), kYellow) << x;
}

// A text drawn the way the clocks' texts must look: a font of the given
// height, width and weight (or the device context's own font when the
// height is 0), in that colour, on that ground, with its top-left corner at
// (x, y).
struct TextCase {
    const char* name;
    bool analog;
    int width, height;  // of the drawing rectangle at (0, 0)
    int weekday;        // of 18 March 2010 as the clock is told
    const char* text;
    int x, y;
    int fontHeight, fontWidth, weight;
    COLORREF colour, ground;
};

// Whether the canvas shows `c.text` at its place: compared pixel by pixel
// with the same text drawn alone on the same ground.
void ExpectTextShown(const MemoryCanvas& canvas, const TextCase& c) {
    MemoryCanvas reference(canvas.Width(), canvas.Height());
    const RECT all{0, 0, canvas.Width(), canvas.Height()};
    HBRUSH ground = CreateSolidBrush(c.ground);
    FillRect(reference.Dc(), &all, ground);
    DeleteObject(ground);
    HFONT font = c.fontHeight ? CreateFontA(c.fontHeight, c.fontWidth, 0, 0, c.weight, FALSE, FALSE, FALSE,
                                            SHIFTJIS_CHARSET, OUT_DEVICE_PRECIS, CLIP_DEFAULT_PRECIS,
                                            DRAFT_QUALITY, VARIABLE_PITCH, "")
                              : nullptr;
    HGDIOBJ previous = font ? SelectObject(reference.Dc(), font) : nullptr;
    SetBkMode(reference.Dc(), TRANSPARENT);
    SetTextColor(reference.Dc(), c.colour);
    const int length = static_cast<int>(strlen(c.text));
    TextOutA(reference.Dc(), c.x, c.y, c.text, length);
    SIZE extent{};
    GetTextExtentPoint32A(reference.Dc(), c.text, length, &extent);
    if (font) {
        SelectObject(reference.Dc(), previous);
        DeleteObject(font);
    }
    // The etched edge runs two pixels inside the rectangle.
    const int right = c.x + static_cast<int>(extent.cx), bottom = c.y + static_cast<int>(extent.cy);
    const RECT box{std::max(c.x, 2), std::max(c.y, 2), std::min(right, canvas.Width() - 2),
                   std::min(bottom, canvas.Height() - 2)};
    int inked = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // The marks' round ends reach into the box of "12".
            if (c.analog && std::hypot(x - 111, y - 150) < 78) continue;
            inked += reference.Pixel(x, y) != c.ground;
            ASSERT_EQ(canvas.Pixel(x, y), reference.Pixel(x, y)) << "at " << x << "," << y;
        }
    EXPECT_GT(inked, 10) << "the text leaves no mark";
}

// The date line of both clocks (the weekday's English abbreviation; Thursday
// is "Thr") and the analog dial's hour numbers: the four quarters in the
// big bold font, the others in the device context's own font.
TEST(ClockTexts, DateLineAndDialNumbers) {
    constexpr COLORREF kDate = RGB(160, 0, 0), kQuarter = RGB(50, 50, 150), kHour = RGB(0, 150, 0);
    constexpr COLORREF kWhite = RGB(255, 255, 255), kCream = RGB(255, 255, 200);
    auto at = [](double base, int radius, int mark, bool cosine) {
        const double angle = (mark - 15) * 0.10466666666666667;
        return static_cast<int>(base + radius * (cosine ? std::cos(angle) : std::sin(angle)));
    };
    const TextCase cases[] = {
        {"analog date", true, 222, 280, 4, "2010.  3. 18  Thr", 15, 10, 28, 10, FW_BOLD, kDate, kCream},
        {"analog date on a Sunday", true, 222, 280, 0, "2010.  3. 18  Sun", 15, 10, 28, 10, FW_BOLD, kDate, kCream},
        {"12", true, 222, 280, 4, "12", at(111 - 8, 90, 0, true), at(138, 90, 0, false), 28, 10, FW_BOLD, kQuarter,
         kWhite},
        {"3", true, 222, 280, 4, "3", at(111 - 8, 90, 15, true), at(138, 90, 15, false), 28, 10, FW_BOLD, kQuarter,
         kWhite},
        {"9", true, 222, 280, 4, "9", at(111 - 8, 90, 45, true), at(138, 90, 45, false), 28, 10, FW_BOLD, kQuarter,
         kWhite},
        {"2", true, 222, 280, 4, "2", at(111 - 5, 90, 10, true), at(140, 90, 10, false), 0, 0, 0, kHour, kWhite},
        {"7", true, 222, 280, 4, "7", at(111 - 5, 90, 35, true), at(140, 90, 35, false), 0, 0, 0, kHour, kWhite},
        {"11", true, 222, 280, 4, "11", at(111 - 5, 90, 55, true), at(140, 90, 55, false), 0, 0, 0, kHour, kWhite},
        // H / 12 = 23: bold, half of it (plus one) from the corner.
        {"digital date", false, 222, 280, 4, "2010.  3. 18  Thr", 12, 12, 23, 0, FW_BOLD, RGB(255, 255, 255),
         kGrey},
        // H / 12 = 2, raised to 10 and drawn in the normal weight.
        {"small digital date", false, 136, 34, 6, "2010.  3. 18  Sat", 6, 6, 10, 0, FW_NORMAL, RGB(255, 255, 255),
         kGrey},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccessoryContents contents;
        RECT rect{0, 0, c.width, c.height};
        contents.contentRect = rect;
        MemoryCanvas canvas(c.width, c.height);
        const SYSTEMTIME time = TimeOf(2010, 3, 18, c.weekday, 3, 0);
        if (c.analog)
            contents.DrawAnalogClockAt(canvas.Dc(), &rect, time);
        else
            contents.DrawDigitalClockAt(canvas.Dc(), &rect, time);
        ExpectTextShown(canvas, c);
    }
}

constexpr COLORREF kBackground = RGB(255, 255, 200);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPlateEdge = RGB(150, 150, 150);
constexpr COLORREF kMinuteHand = RGB(160, 0, 0);
constexpr COLORREF kHourHand = RGB(255, 0, 0);

class AnalogClockTest : public ::testing::Test {
protected:
    void Draw(MemoryCanvas& canvas, int hour, int minute) {
        contents.DrawAnalogClockAt(canvas.Dc(), &rect, TimeOf(2010, 3, 18, 4, hour, minute));
    }
    // Whether the pixel at `radius` along `angle` from the centre, or one
    // next to it, has the colour.
    static bool ColourAlong(const MemoryCanvas& canvas, double angle, int radius, COLORREF colour) {
        const int x = static_cast<int>(111 + radius * std::cos(angle));
        const int y = static_cast<int>(150 + radius * std::sin(angle));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (canvas.Pixel(x + dx, y + dy) == colour) return true;
        return false;
    }

    RECT rect{0, 0, 222, 280};
    AccessoryContents contents;
    AnalogClockTest() { contents.contentRect = rect; }
};

TEST_F(AnalogClockTest, BackgroundPlateAndItsEdges) {
    MemoryCanvas canvas(222, 280);
    Draw(canvas, 3, 0);
    for (POINT p : {POINT{5, 270}, POINT{100, 262}, POINT{215, 100}, POINT{5, 40}}) EXPECT_EQ(canvas.Pixel(p.x, p.y), kBackground) << p.x << "," << p.y;
    for (POINT p : {POINT{20, 240}, POINT{200, 60}, POINT{150, 250}, POINT{30, 60}}) EXPECT_EQ(canvas.Pixel(p.x, p.y), kWhite) << p.x << "," << p.y;
    for (POINT p : {POINT{10, 100}, POINT{10, 230}, POINT{100, 47}, POINT{205, 47}}) EXPECT_EQ(canvas.Pixel(p.x, p.y), kPlateEdge) << p.x << "," << p.y;
    // The plate has no right or bottom line.
    EXPECT_EQ(canvas.Pixel(211, 150), kWhite);
    EXPECT_EQ(canvas.Pixel(100, 256), kWhite);
}

struct HandCase {
    int hour, minute;
};

TEST_F(AnalogClockTest, HandsPointByTheDialsAngles) {
    const HandCase cases[] = {{3, 0}, {13, 40}, {9, 30}, {0, 5}, {18, 15}};
    for (const HandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        MemoryCanvas canvas(222, 280);
        Draw(canvas, c.hour, c.minute);
        const double minuteAngle = (c.minute - 15) * 3.14 / 30;
        const int h = c.hour > 12 ? c.hour - 12 : c.hour;
        const double hourAngle = (h - 3) * 3.14 / 6 + c.minute * 3.14 / 360;
        for (int radius : {35, 50, 65}) EXPECT_TRUE(ColourAlong(canvas, minuteAngle, radius, kMinuteHand)) << radius;
        for (int radius : {20, 35, 43}) EXPECT_TRUE(ColourAlong(canvas, hourAngle, radius, kHourHand)) << radius;
        // No hand half a turn away from the minute hand.
        EXPECT_FALSE(ColourAlong(canvas, minuteAngle + 3.14, 50, kMinuteHand));
        // The hub.
        EXPECT_EQ(canvas.Pixel(111, 150), RGB(0, 0, 0));
    }
}

// Sixty marks between radius 70 and 75: the quarters blue, the other hours
// green, the minutes grey, each only where its angle points.
TEST_F(AnalogClockTest, DialMarksByKind) {
    MemoryCanvas canvas(222, 280);
    Draw(canvas, 3, 0);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const double angle = (i - 15) * 0.10466666666666667;
        const COLORREF expected = i % 15 == 0 ? RGB(0, 0, 200) : i % 5 == 0 ? RGB(0, 150, 0) : kPlateEdge;
        for (int radius : {72, 74}) EXPECT_TRUE(ColourAlong(canvas, angle, radius, expected)) << radius;
        // Half-way to the next mark the dial is bare.
        EXPECT_FALSE(ColourAlong(canvas, angle + 0.0523, 73, expected));
    }
}

TEST_F(AnalogClockTest, MidnightAndNoonLookAlike) {
    MemoryCanvas midnight(222, 280), noon(222, 280), one(222, 280);
    Draw(midnight, 0, 5);
    Draw(noon, 12, 5);
    Draw(one, 1, 5);
    EXPECT_TRUE(midnight.SameAs(noon));
    EXPECT_FALSE(midnight.SameAs(one));
}

}  // namespace
