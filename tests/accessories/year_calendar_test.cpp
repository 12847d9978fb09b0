// The year calendar painted into memory canvases: where every day stands,
// its colour, the holiday files it reads, and stepping between years.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "accessories/accessory_contents.h"
#include "accessory_fixture.h"
#include "calendar/holiday_file_list.h"

namespace {

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : days[month - 1];
}

struct DayCell {
    int month, day, row, column;
};

// Where the calendar puts each day: every month starts in the column after
// the one the previous month ended in, and a month after one that ended on a
// Saturday (or a year whose start is given as 7) starts in the second row.
std::vector<DayCell> LayOut(int year, int startColumn) {
    std::vector<DayCell> cells;
    int start = startColumn;
    for (int month = 1; month <= 12; ++month) {
        int lastColumn = 0;
        for (int day = 1; day <= DaysIn(year, month); ++day) {
            const int index = start + day - 1;
            cells.push_back({month, day, index / 7, index % 7});
            lastColumn = index % 7;
        }
        start = lastColumn + 1;
    }
    return cells;
}

// The sampled part of a day number's cell in the year layout at (0, 0).
RECT CellBox(int month, int row, int column) {
    const int p = month > 6 ? 2 : 1;
    const int q = month > 6 ? month - 6 : month;
    const int x = 100 * p + 11 * column - 75;
    const int y = 40 * q + 7 * row - 10;
    return RECT{x, y + 1, x + 10, y + 7};
}

class YearCalendarTest : public ::testing::Test {
protected:
    YearCalendarTest() {
        contents.host = &user.host;
        contents.InitContents(nullptr, rect);
    }
    void TearDown() override {
        contents.ReleaseHolidays();
        EXPECT_EQ(OpenHolidayFiles(), 0u) << "a holiday file was left open";
    }
    static size_t OpenHolidayFiles() {
        HolidayFileList& list = HolidayFileList::Instance();
        std::lock_guard<std::mutex> lock(list.Mutex());
        return list.Size();
    }
    void ShowYear(int year) {
        contents.displayedYear = year;
        contents.firstWeekday = static_cast<int>(user.host.Dates().WeekdayOfNewYear(year));
    }
    void Paint(MemoryCanvas& canvas) { contents.DrawYearCalendar(canvas.Dc(), &rect); }

    UserData user;
    RECT rect{0, 0, 222, 280};
    AccessoryContents contents;
};

TEST_F(YearCalendarTest, SundaysAndHolidaysRedSaturdaysBlue) {
    // The user's own list: 2 January 2010 is a Saturday, 11 February is not
    // listed although it is a built-in holiday.
    ASSERT_TRUE(WriteFileBytes(user.HolidayFile(2010), "01_01\r\n 1_ 2\r\n05_05\r\n11_23\r\n"));
    const std::set<std::pair<int, int>> holidays = {{1, 1}, {1, 2}, {5, 5}, {11, 23}};
    ShowYear(2010);
    ASSERT_EQ(contents.firstWeekday, 5);
    MemoryCanvas canvas(222, 280);
    Paint(canvas);

    for (const DayCell& cell : LayOut(2010, 5)) {
        Ink expected = Ink::Black;
        if (cell.column == 0 || holidays.count({cell.month, cell.day})) expected = Ink::Red;
        else if (cell.column == 6) expected = Ink::Blue;
        EXPECT_EQ(DominantInk(canvas, CellBox(cell.month, cell.row, cell.column)), expected)
            << cell.month << "/" << cell.day << " expected " << InkName(expected) << " got "
            << InkName(DominantInk(canvas, CellBox(cell.month, cell.row, cell.column)));
    }
    // The paint ends one past the column of 31 December (a Friday).
    EXPECT_EQ(contents.runningWeekday, 6);
    // The file was only read.
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(user.HolidayFile(2010), &bytes));
    EXPECT_EQ(bytes, "01_01\r\n 1_ 2\r\n05_05\r\n11_23\r\n");
}

TEST_F(YearCalendarTest, MissingYearFileIsWrittenWithTheNationalHolidays) {
    ShowYear(2011);
    MemoryCanvas canvas(222, 280);
    Paint(canvas);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(user.HolidayFile(2011), &bytes));
    EXPECT_EQ(bytes,
              "01_01\r\n01_10\r\n02_11\r\n03_21\r\n04_29\r\n05_03\r\n05_04\r\n05_05\r\n07_18\r\n09_19\r\n"
              "09_23\r\n10_10\r\n11_03\r\n11_23\r\n12_23\r\n");
    const std::vector<DayCell> cells = LayOut(2011, 6);
    auto inkOf = [&](int month, int day) {
        for (const DayCell& c : cells)
            if (c.month == month && c.day == day) return DominantInk(canvas, CellBox(month, c.row, c.column));
        return Ink::Other;
    };
    EXPECT_EQ(inkOf(1, 1), Ink::Red);     // a Saturday holiday
    EXPECT_EQ(inkOf(1, 8), Ink::Blue);    // a plain Saturday
    EXPECT_EQ(inkOf(2, 11), Ink::Red);    // a Friday holiday
    EXPECT_EQ(inkOf(2, 10), Ink::Black);
    EXPECT_EQ(inkOf(3, 21), Ink::Red);    // 春分の日, a Monday
    EXPECT_EQ(inkOf(9, 19), Ink::Red);    // 敬老の日
    EXPECT_EQ(inkOf(9, 15), Ink::Black);  // no holiday since 2003
    EXPECT_EQ(inkOf(12, 23), Ink::Red);
    EXPECT_EQ(contents.runningWeekday, 7);  // 31 December 2011 is a Saturday
}

// What a text must look like where the calendar puts it: drawn alone with
// the given font on white, then compared pixel by pixel within `clip`.
void ExpectTextAt(const MemoryCanvas& canvas, const char* text, int x, int y, int height, int width, int weight,
                  const char* face, COLORREF colour, const RECT& clip) {
    MemoryCanvas reference(canvas.Width(), canvas.Height());
    const RECT all{0, 0, canvas.Width(), canvas.Height()};
    FillRect(reference.Dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HFONT font = CreateFontA(height, width, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEVICE_PRECIS,
                             CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, face);
    HGDIOBJ previous = SelectObject(reference.Dc(), font);
    SetBkMode(reference.Dc(), TRANSPARENT);
    SetTextColor(reference.Dc(), colour);
    TextOutA(reference.Dc(), x, y, text, static_cast<int>(std::strlen(text)));
    SelectObject(reference.Dc(), previous);
    DeleteObject(font);
    int inked = 0;
    for (int row = clip.top; row < clip.bottom; ++row)
        for (int column = clip.left; column < clip.right; ++column) {
            inked += reference.Pixel(column, row) != RGB(255, 255, 255);
            ASSERT_EQ(canvas.Pixel(column, row), reference.Pixel(column, row))
                << "\"" << text << "\" at " << column << "," << row;
        }
    EXPECT_GT(inked, 5) << "\"" << text << "\" leaves no mark";
}

// The year at the top left in the big red font (a space and at most four
// digits), and each month's number in green above its grid.
TEST_F(YearCalendarTest, YearTitleAndMonthNumbers) {
    struct TitleCase {
        int year;
        const char* title;
    };
    for (const TitleCase& c : {TitleCase{2010, " 2010"}, TitleCase{987, " 987"}, TitleCase{12345, " 1234"}}) {
        SCOPED_TRACE(c.year);
        ShowYear(c.year);
        MemoryCanvas canvas(222, 280);
        Paint(canvas);
        // Below the etched edge and above January's number.
        ExpectTextAt(canvas, c.title, 0, 0, 28, 10, FW_BOLD, "", RGB(160, 0, 0), RECT{2, 2, 178, 26});
        contents.ReleaseHolidays();
    }

    ShowYear(2010);
    MemoryCanvas canvas(222, 280);
    Paint(canvas);
    for (int month = 2; month <= 12; ++month) {
        const int p = month > 6 ? 2 : 1, q = month > 6 ? month - 6 : month;
        const int x = 100 * p - 90, y = 40 * q - 14;
        char label[4];
        std::snprintf(label, sizeof label, "%2d", month);
        // Left of the first day column, above the first day row.
        ExpectTextAt(canvas, label, x, y, 14, 0, FW_NORMAL, "ＭＳＰゴシック", RGB(0, 150, 0),
                     RECT{x, y, x + 15, y + 14});
    }
}

// After a year that ended on a Saturday, January starts in the second row.
TEST_F(YearCalendarTest, NextYearAfterASaturdayStartsInTheSecondRow) {
    ShowYear(2011);
    MemoryCanvas canvas2011(222, 280);
    Paint(canvas2011);
    AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
    EXPECT_EQ(contents.displayedYear, 2012);
    EXPECT_EQ(contents.firstWeekday, 7);

    MemoryCanvas canvas(222, 280);
    Paint(canvas);
    EXPECT_EQ(DominantInk(canvas, CellBox(1, 0, 0)), Ink::None);  // the first row of January is empty
    EXPECT_EQ(DominantInk(canvas, CellBox(1, 0, 6)), Ink::None);
    EXPECT_EQ(DominantInk(canvas, CellBox(1, 1, 0)), Ink::Red);   // 1 January, a holiday on a Sunday
    for (const DayCell& cell : LayOut(2012, 7))
        EXPECT_NE(DominantInk(canvas, CellBox(cell.month, cell.row, cell.column)), Ink::None)
            << cell.month << "/" << cell.day;
    EXPECT_TRUE(FileExists(user.HolidayFile(2012)));
}

struct StepCase {
    const char* name;
    int startYear;
    std::vector<int> steps;  // +1 NextYear, -1 PrevYear, all before one repaint
    int year, firstWeekday;
};

TEST_F(YearCalendarTest, SteppingBeforeARepaintKeepsTheRightWeekday) {
    const StepCase cases[] = {
        {"one step forward", 2010, {+1}, 2011, 6},
        {"two steps forward", 2010, {+1, +1}, 2012, 7},
        {"three steps forward", 2010, {+1, +1, +1}, 2013, 2},
        {"one step back", 2010, {-1}, 2009, 4},
        {"back and forth", 2010, {-1, -1, +1}, 2009, 4},
        {"back over a Saturday end", 2013, {-1}, 2012, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowYear(c.startYear);
        MemoryCanvas before(222, 280);
        Paint(before);
        for (int step : c.steps) {
            if (step > 0) AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
            else AccessoryContents::PrevYear(reinterpret_cast<LONG_PTR>(&contents));
        }
        EXPECT_EQ(contents.displayedYear, c.year);
        EXPECT_EQ(contents.firstWeekday, c.firstWeekday);
        EXPECT_EQ(contents.runningWeekday, c.firstWeekday);
    }
}

// Two clicks before a repaint show the same picture as two clicks with a
// repaint between them.
TEST_F(YearCalendarTest, TwoStepsBeforeARepaintPaintLikeTwoSingleSteps) {
    ShowYear(2010);
    MemoryCanvas scratch(222, 280), together(222, 280), oneByOne(222, 280);
    Paint(scratch);
    AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
    AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
    Paint(together);

    ShowYear(2010);
    Paint(scratch);
    AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
    Paint(scratch);
    AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
    Paint(oneByOne);
    EXPECT_TRUE(together.SameAs(oneByOne));
}

// The shown year's file stays open between paints: saves through the holiday
// service reach it at once, an edit from outside the program shows once the
// calendar lets go of the file; a change of year moves the hold.
TEST_F(YearCalendarTest, ShownYearsFileIsKeptOpenBetweenPaints) {
    ASSERT_TRUE(WriteFileBytes(user.HolidayFile(2010), "06_09\r\n"));
    ShowYear(2010);
    const RECT june9 = CellBox(6, 1, 3), june10 = CellBox(6, 1, 4);  // Wednesday, Thursday
    MemoryCanvas canvas(222, 280);
    Paint(canvas);
    EXPECT_EQ(OpenHolidayFiles(), 1u);
    EXPECT_EQ(DominantInk(canvas, june9), Ink::Red);
    EXPECT_EQ(DominantInk(canvas, june10), Ink::Black);

    ASSERT_TRUE(WriteFileBytes(user.HolidayFile(2010), "06_10\r\n"));
    Paint(canvas);
    EXPECT_EQ(DominantInk(canvas, june9), Ink::Red) << "the open file was read again";
    contents.ReleaseHolidays();
    EXPECT_EQ(OpenHolidayFiles(), 0u);
    Paint(canvas);
    EXPECT_EQ(DominantInk(canvas, june9), Ink::Black);
    EXPECT_EQ(DominantInk(canvas, june10), Ink::Red);

    HolidayService& holidays = user.host.Holidays();
    holidays.OpenHolidayFile(2010, 1);
    holidays.WriteHolidayLine(" 6_ 9\n", 2010);
    holidays.CloseHolidayFile(2010, 1);
    Paint(canvas);
    EXPECT_EQ(DominantInk(canvas, june9), Ink::Red);
    EXPECT_EQ(DominantInk(canvas, june10), Ink::Black);

    AccessoryContents::NextYear(reinterpret_cast<LONG_PTR>(&contents));
    Paint(canvas);
    EXPECT_EQ(OpenHolidayFiles(), 1u);
    contents.DestroyYearButtons();  // the calendar's content torn down
    EXPECT_EQ(OpenHolidayFiles(), 0u);
}

// The mini layout: one month, 8 x 6 pixel cells from the rectangle's corner.
TEST_F(YearCalendarTest, MiniMonthLayout) {
    ASSERT_TRUE(WriteFileBytes(user.HolidayFile(2010), "05_03\r\n05_04\r\n05_05\r\n"));
    MemoryCanvas canvas(60, 40);
    FillRect(canvas.Dc(), &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const RECT mini{2, 2, 58, 38};
    contents.DrawMonth(canvas.Dc(), AccessoryContents::kMiniLayout, 2010, 5, mini, 6);  // 1 May 2010, a Saturday
    auto box = [&](int row, int column) {
        const int x = mini.left + 8 * column, y = mini.top + 6 * row;
        return RECT{x, y + 1, x + 7, y + 5};
    };
    EXPECT_EQ(DominantInk(canvas, box(0, 0)), Ink::None);
    EXPECT_EQ(DominantInk(canvas, box(0, 6)), Ink::Blue);   // 1 May
    EXPECT_EQ(DominantInk(canvas, box(1, 0)), Ink::Red);    // 2 May, a Sunday
    EXPECT_EQ(DominantInk(canvas, box(1, 1)), Ink::Red);    // 3 May, a holiday
    EXPECT_EQ(DominantInk(canvas, box(1, 4)), Ink::Black);  // 6 May
    EXPECT_EQ(DominantInk(canvas, box(5, 1)), Ink::Black);  // 31 May
    EXPECT_EQ(contents.runningWeekday, 2);
}

}  // namespace
