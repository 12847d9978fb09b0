// What the numeric display paints at dot size 2: the dots of each glyph, the
// unlit dots only while focused, the decimal point, the minus bar.
#include <gtest/gtest.h>

#include <string>

#include "led_fixture.h"
#include "message_pump.h"
#include "window_snapshot.h"

namespace {

// Digit 1, rows 4 to 26.
const char* const kDigit1[23] = {
    "....##....", "....##....", "...###....", "..#.##....",
    "....##....", "....##....", "....##....", "....##....",
    "....##....", "....##....", "....##....", "....##....",
    "....##....", "....##....", "....##....", "....##....",
    "....##....", "....##....", "....##....", "....##....",
    "....##....", "....##....", "..######..",
};
// Digit 4, rows 4 to 26.
const char* const kDigit4[23] = {
    "......##..", "......##..", ".....###..", ".....###..",
    ".....###..", "....#.##..", "....#.##..", "....#.##..",
    "...#..##..", "...#..##..", "...#..##..", "..#...##..",
    "..#...##..", "..#...##..", ".#....##..", ".########.",
    "......##..", "......##..", "......##..", "......##..",
    "......##..", "......##..", ".....####.",
};
// Digit 7, rows 4 to 26.
const char* const kDigit7[23] = {
    "..#######.", ".##....##.", ".##....##.", ".##....##.",
    ".##....##.", ".......##.", ".......##.", ".......##.",
    ".......##.", ".......#..", ".......#..", "......#...",
    ".....##...", ".....#....", "....##....", "....#.....",
    "...##.....", "...##.....", "...##.....", "...##.....",
    "...##.....", "...##.....", "...##.....",
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kDarkGray = RGB(64, 64, 64);  // the stock dark gray brush
constexpr int kDot = 2;

// Whether the glyph of a cell's character lights (column, row).
bool Lit(char cell, int column, int row) {
    if (row < 4 || row > 26) return false;
    const char* const* glyph = nullptr;
    if (cell == '1') glyph = kDigit1;
    if (cell == '4') glyph = kDigit4;
    if (cell == '7') glyph = kDigit7;
    return glyph && glyph[row - 4][column] == '#';
}

int CellLeft(int cell) {
    return kDot + 2 + 11 * kDot * cell;
}

class LedPaintTest : public LedTest {
protected:
    // Checks every dot square of every cell against the glyphs, leaving out
    // the squares under the point and the minus bar.
    void ExpectDots(const WindowSnapshot& shot, const std::string& cells, bool focused, const RECT& skip1,
                    const RECT& skip2) {
        int mismatches = 0;
        for (int cell = 0; cell < 9; ++cell) {
            for (int column = 0; column < 10; ++column) {
                for (int row = 0; row < 30; ++row) {
                    const int x = CellLeft(cell) + column * kDot;
                    const int y = 2 + row * kDot;
                    RECT square = {x, y, x + kDot, y + kDot};
                    RECT overlap;
                    if (IntersectRect(&overlap, &square, &skip1) || IntersectRect(&overlap, &square, &skip2)) continue;
                    auto is = [](COLORREF wanted) { return [wanted](COLORREF c) { return c == wanted; }; };
                    const int white = shot.Count(x, y, x + kDot, y + kDot, is(kWhite));
                    const int gray = shot.Count(x, y, x + kDot, y + kDot, is(kDarkGray));
                    const int black = shot.Count(x, y, x + kDot, y + kDot, is(kBlack));
                    bool ok;
                    if (Lit(cells[cell], column, row)) {
                        ok = white > 0 && gray == 0;
                    } else if (focused) {
                        ok = white == 0 && gray > 0;
                    } else {
                        ok = black == kDot * kDot;
                    }
                    if (!ok && ++mismatches <= 10) {
                        ADD_FAILURE() << "cell " << cell << " column " << column << " row " << row << ": white "
                                      << white << " gray " << gray << " black " << black;
                    }
                }
            }
        }
        EXPECT_EQ(mismatches, 0);
    }

    WindowSnapshot Shoot(bool focused) {
        if (focused) {
            led_->SetFocus();
        } else {
            parent_.Focus();
        }
        PumpMessages(0);
        EXPECT_EQ(GetFocus() == led_->GetWindowHandle(), focused);
        return WindowSnapshot::Of(led_->GetWindowHandle());
    }
};

TEST_F(LedPaintTest, GlyphsPointAndMinusWithAndWithoutFocus) {
    ASSERT_EQ(led_->SetWindowNum(-71.4), 1);
    ASSERT_EQ(Peek()->PointPos(), 8);
    // The point: a 2 x 2 dot ellipse ending at the left edge of cell 8, over
    // rows 27 and 28. The minus bar: (4, 4) to (14, 6).
    const RECT point = {CellLeft(8) - 2 * kDot, 2 + 27 * kDot, CellLeft(8), 2 + 29 * kDot};
    const RECT minus = {2 * kDot, 2 * kDot, 7 * kDot, 3 * kDot};

    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        WindowSnapshot shot = Shoot(focused);
        ASSERT_EQ(shot.Width(), 202);
        ExpectDots(shot, "      714", focused, point, minus);
        auto white = [](COLORREF c) { return c == kWhite; };
        EXPECT_EQ(shot.Count(minus.left, minus.top, minus.right, minus.bottom, white), 10 * 2);
        EXPECT_GE(shot.Count(point.left, point.top, point.right, point.bottom, white), 4);
        // The sunken border: dark on the top left, light on the bottom right.
        EXPECT_NE(shot.At(0, 30), kBlack);
        EXPECT_NE(shot.At(201, 30), kBlack);
        EXPECT_NE(shot.At(100, 63), kBlack);
    }
}

TEST_F(LedPaintTest, PositiveWholeNumberHasNoPointOrMinus) {
    ASSERT_EQ(led_->SetWindowNum(1741), 1);
    WindowSnapshot shot = Shoot(false);
    const RECT none = {0, 0, 0, 0};
    ExpectDots(shot, "     1741", false, none, none);
    auto white = [](COLORREF c) { return c == kWhite; };
    // Only lit glyph dots are white: nothing in the gaps between cells.
    for (int cell = 1; cell < 9; ++cell) {
        const int gap = CellLeft(cell) - kDot;
        EXPECT_EQ(shot.Count(gap, 2, gap + kDot, 62, white), 0) << "gap before cell " << cell;
    }
}

TEST_F(LedPaintTest, OverflowLightsNothing) {
    // A point shown before must not stay over the empty display.
    ASSERT_EQ(led_->SetWindowNum(4.25), 1);
    ASSERT_EQ(led_->SetWindowNum(-5e12), 0);
    WindowSnapshot shot = Shoot(false);
    const RECT minus = {2 * kDot, 2 * kDot, 7 * kDot, 3 * kDot};
    const RECT none = {0, 0, 0, 0};
    ExpectDots(shot, "         ", false, minus, none);
    // The minus bar follows the value's sign.
    EXPECT_EQ(shot.Count(minus.left, minus.top, minus.right, minus.bottom, [](COLORREF c) { return c == kWhite; }),
              20);
}

}  // namespace
