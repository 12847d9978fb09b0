/*
 * Every test drives DateService through one numeric entry point, Call(selector, a, b), whose
 * answers depend on the reference date given at construction. Selectors 0 to 6 return today's
 * fields, 7 compares a date with today, 8 to 10 give the weekday of a month's 1st, 11 a month's
 * day count, 12 and 14 scan and fill a 42-byte month grid, 13 the weekday of 1 January, and 15 and
 * 16 return pointers into name tables. Pointers and results travel as intptr_t, so records go in
 * through Ptr and names come back through a cast to const char*.
 */
#include "calendar/date_service.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Builds the record field by field; the weekday is taken as given and never checked against the
// date, which lets tests pass out-of-range weekdays such as 7.
SYSTEMTIME Date(int year, int month, int day, int weekday, int hour = 0, int minute = 0, int second = 0) {
    SYSTEMTIME date = {};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(day);
    date.wDayOfWeek = static_cast<WORD>(weekday);
    date.wHour = static_cast<WORD>(hour);
    date.wMinute = static_cast<WORD>(minute);
    date.wSecond = static_cast<WORD>(second);
    return date;
}

// Wednesday 15 March 2006, 10:20:30.
const SYSTEMTIME kToday = Date(2006, 3, 15, 3, 10, 20, 30);

// Call takes only integers, so record and grid addresses are handed over as intptr_t.
intptr_t Ptr(const void* p) { return reinterpret_cast<intptr_t>(p); }

class DateServiceTest : public ::testing::Test {
protected:
    // Built from the fixed kToday rather than the clock, so every answer about "today" is
    // repeatable.
    DateService service{kToday};
};

TEST_F(DateServiceTest, TodaysPartsComeFromTheReferenceDate) {
    // Indexed by selector: 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second, 6 weekday.
    const intptr_t expected[] = {2006, 3, 15, 10, 20, 30, 3};
    for (uint32_t selector = 0; selector <= 6; ++selector)
        EXPECT_EQ(service.Call(selector, 0, 0), expected[selector]) << "selector " << selector;
}

TEST(DateServiceFields, TodaysFieldsAreSignExtendedSixteenBitValues) {
    DateService odd(Date(40000, 3, 15, 3));
    // 40000 does not fit a signed 16-bit value, so it comes back as 40000 - 65536 = -25536,
    // showing the field is read as signed.
    EXPECT_EQ(odd.Call(0, 0, 0), static_cast<intptr_t>(40000 - 65536));
}

TEST(DateServiceFields, FromLocalTimeReadsTheClock) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    DateService service = DateService::FromLocalTime();
    EXPECT_EQ(service.Call(0, 0, 0), now.wYear);
    EXPECT_EQ(service.Call(6, 0, 0), now.wDayOfWeek);
}

TEST_F(DateServiceTest, UnknownSelectorsGiveZero) {
    // Includes the largest 32-bit value, so a selector is never wrapped back into the known range.
    const uint32_t selectors[] = {17, 18, 255, 0xFFFFFFFFu};
    for (uint32_t selector : selectors) EXPECT_EQ(service.Call(selector, 2010, 5), 0) << selector;
}

TEST_F(DateServiceTest, CompareWithToday) {
    struct Case {
        SYSTEMTIME date;
        intptr_t expected;
    } cases[] = {
        {Date(2006, 3, 15, 3), 0},  {Date(2007, 3, 15, 4), 1}, {Date(2005, 3, 15, 2), -1},
        {Date(2006, 3, 14, 2), -1}, {Date(2006, 3, 16, 4), 1}, {Date(2006, 2, 28, 2), -1},
        {Date(2006, 4, 1, 6), 1},   {Date(2005, 12, 31, 6), -1},
    };
    // 31 December 2005 gives -1 although its month and day exceed 15 March, so the year decides
    // before month and day; the result is only ever -1, 0 or 1.
    for (const Case& c : cases)
        EXPECT_EQ(service.Call(7, Ptr(&c.date), 0), c.expected)
            << c.date.wYear << "-" << c.date.wMonth << "-" << c.date.wDay;
}

TEST_F(DateServiceTest, FirstWeekdayOfNeighbouringMonths) {
    struct Case {
        SYSTEMTIME date;
        intptr_t previous, next;
    } cases[] = {
        // 15 March 2006: 1 February 2006 a Wednesday, 1 April a Saturday.
        {Date(2006, 3, 15, 3), 3, 6},
        // January steps back into December of the year before (1 Dec 2005, Thursday).
        {Date(2006, 1, 10, 2), 4, 3},
        // Leap February of 2008: 1 March 2008 was a Saturday, 1 January a Tuesday.
        {Date(2008, 2, 29, 5), 2, 6},
        // A day beyond the month's length leaves the next month's weekday as given.
        {Date(2006, 2, 30, 5), 1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(service.Call(8, Ptr(&c.date), 0), c.previous) << c.date.wYear << "-" << c.date.wMonth;
        EXPECT_EQ(service.Call(9, Ptr(&c.date), 0), c.next) << c.date.wYear << "-" << c.date.wMonth;
    }
}

// 1 March 2006 is 14 days, two whole weeks, before Wednesday 15 March, so it is also a Wednesday,
// weekday 3.
TEST_F(DateServiceTest, FirstWeekdayOfTodaysMonth) { EXPECT_EQ(service.Call(10, 0, 0), 3); }

TEST(DateServiceDays, DaysInMonth) {
    struct Case {
        int year, month;
        intptr_t expected;
    } cases[] = {
        {2008, 2, 29}, {2100, 2, 29}, {2010, 13, 31}, {2002, 13, -1}, {2002, 4, 30}, {2002, 0, -1},
        {2003, 0, 31}, {2003, -1, 31}, {2006, 2, 28}, {2006, 11, 30}, {2006, 12, 31}, {1900, 2, 29},
        {0, 2, 29},    {-4, 2, 29},    {-3, 2, 28},
    };
    DateService service(kToday);
    for (const Case& c : cases)
        EXPECT_EQ(service.Call(11, c.year, c.month), c.expected) << c.year << "/" << c.month;
}

// Days before 1 January of `year` counted from 1 January of year 0, with the
// divisible-by-4 rule: an independent formula to check the day-by-day walk.
int64_t DaysBeforeYear(int64_t year) {
    // C++ division truncates toward zero, so negative numerators are rounded down by hand;
    // floorDiv(-1, 4) gives -((1 + 3) / 4) = -1.
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // floorDiv(year + 3, 4) counts the multiples of 4 from 0 up to year - 1, the divisible-by-4
    // leap years; for year 5 it is 8 / 4 = 2, namely years 0 and 4.
    return 365 * year + floorDiv(year + 3, 4);
}

int ExpectedNewYearWeekday(int year) {
    const int reference = 0;  // 1 January 2006 was a Sunday
    int64_t shift = DaysBeforeYear(year) - DaysBeforeYear(2006);
    // The shift can be negative and % keeps the sign, so 7 is added before a second %; for 2005
    // the shift is -365, -365 % 7 = -1, and the result is 6, a Saturday.
    return static_cast<int>(((reference + shift) % 7 + 7) % 7);
}

TEST_F(DateServiceTest, WeekdayOfNewYear) {
    struct Case {
        int year;
        intptr_t expected;
    } cases[] = {{2006, 0}, {2008, 2}, {2009, 4}, {2005, 6}, {2010, 5}, {2011, 6}, {2012, 0}, {2000, 6}};
    for (const Case& c : cases) EXPECT_EQ(service.Call(13, c.year, 0), c.expected) << c.year;
}

TEST_F(DateServiceTest, WeekdayOfNewYearFarFromToday) {
    // Covers year 0, negative years and the int extremes, where a day-by-day walk from 2006 must
    // still land on the formula's weekday; the helper uses 64-bit arithmetic, so 365 * 2147483647
    // does not overflow.
    const int years[] = {0, 1, -1, -5, 9999, 10000, 2033, 2034, 1978, 1977, 123456, -2000000000, 2147483647};
    for (int year : years) EXPECT_EQ(service.Call(13, year, 0), ExpectedNewYearWeekday(year)) << year;
}

TEST(DateServiceNewYear, DoesNotDependOnWhichDayIsToday) {
    // 31 December 2010 (Friday) and 1 January 2011 (Saturday) must agree.
    DateService late(Date(2010, 12, 31, 5));
    // Two reference dates one day apart across a year boundary, so a calculation that started from
    // today's year or weekday would show as a mismatch.
    DateService early(Date(2011, 1, 1, 6));
    for (int year = 1995; year <= 2025; ++year) EXPECT_EQ(late.Call(13, year, 0), early.Call(13, year, 0)) << year;
}

// Renders row `row` of a 7-column grid as space-separated numbers, so a whole week compares as one
// string.
std::string Row(const uint8_t* grid, int row) {
    std::string text;
    for (int column = 0; column < 7; ++column) {
        if (column) text += ' ';
        text += std::to_string(grid[row * 7 + column]);
    }
    return text;
}

TEST_F(DateServiceTest, MonthGridOfMay2010) {
    SYSTEMTIME may = Date(2010, 5, 1, 6);
    uint8_t grid[43];
    // 0xEE fills a 43rd byte that Call never should reach, so a write past 42 bytes shows in
    // grid[42].
    std::memset(grid, 0xEE, sizeof grid);
    EXPECT_EQ(service.Call(14, Ptr(grid), Ptr(&may)), 0);
    EXPECT_EQ(Row(grid, 0), "0 0 0 0 0 0 1");
    EXPECT_EQ(Row(grid, 1), "2 3 4 5 6 7 8");
    EXPECT_EQ(Row(grid, 4), "23 24 25 26 27 28 29");
    EXPECT_EQ(Row(grid, 5), "30 31 0 0 0 0 0");
    EXPECT_EQ(grid[42], 0xEE) << "the grid is exactly 42 bytes";

    // Selector 12 returns the column of the first cell holding the value: 31 sits at index 36,
    // column 1; 1 at index 6, column 6; the first 0 at index 0, column 0; 32 is absent, so -1.
    EXPECT_EQ(service.Call(12, Ptr(grid), 31), 1);
    EXPECT_EQ(service.Call(12, Ptr(grid), 0), 0);
    EXPECT_EQ(service.Call(12, Ptr(grid), 1), 6);
    EXPECT_EQ(service.Call(12, Ptr(grid), 32), -1);
    EXPECT_EQ(Row(grid, 0), "0 0 0 0 0 0 1") << "scanning leaves the grid alone";
}

TEST_F(DateServiceTest, MonthGridFromADayInsideTheMonth) {
    // 20 May 2010 was a Thursday: the same grid as from the 1st.
    SYSTEMTIME fromFirst = Date(2010, 5, 1, 6), fromMiddle = Date(2010, 5, 20, 4);
    // Both grids are exactly 42 bytes; the fill must not depend on which day of the month the
    // record names.
    uint8_t a[42], b[42];
    service.Call(14, Ptr(a), Ptr(&fromFirst));
    service.Call(14, Ptr(b), Ptr(&fromMiddle));
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0);
}

TEST_F(DateServiceTest, MonthGridEdgeForms) {
    struct Case {
        SYSTEMTIME date;
        const char* rows[6];
    } cases[] = {
        // Weekday 7 (one past Saturday) leaves row 0 empty.
        {Date(2012, 1, 1, 7),
         {"0 0 0 0 0 0 0", "1 2 3 4 5 6 7", "8 9 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28",
          "29 30 31 0 0 0 0"}},
        // February 2009 starts on a Sunday and fills exactly four rows.
        {Date(2009, 2, 1, 0),
         {"1 2 3 4 5 6 7", "8 9 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28", "0 0 0 0 0 0 0",
          "0 0 0 0 0 0 0"}},
        // A month with no day count (before 2003, month 13) is all zeros.
        {Date(2002, 13, 1, 2),
         {"0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0", "0 0 0 0 0 0 0"}},
    };
    // Each grid is filled without a previous clear, so every one of its 42 cells must be written,
    // zeros included.
    for (const Case& c : cases) {
        uint8_t grid[42];
        service.Call(14, Ptr(grid), Ptr(&c.date));
        for (int row = 0; row < 6; ++row)
            EXPECT_EQ(Row(grid, row), c.rows[row]) << c.date.wYear << "/" << c.date.wMonth << " row " << row;
    }
}

// Names sit in 16-byte slots numbered language * 12 + month, so December in language 1 is slot 24
// at offset 23 * 16 = 368 from January.
TEST_F(DateServiceTest, MonthNamesLiveInSixteenByteSlots) {
    const char* january = reinterpret_cast<const char*>(service.Call(15, 1, 0));
    EXPECT_STREQ(january, "January");
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(15, 10, 0)), "Octorber");
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(15, 12, 0)), "December");
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(15, 1, 1)), "１月");
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(15, 12, 1)), "１２月");
    for (int slot = 1; slot <= 24; ++slot) {
        int month = (slot - 1) % 12 + 1, language = (slot - 1) / 12;
        EXPECT_EQ(service.Call(15, month, language), Ptr(january + (slot - 1) * 16)) << slot;
    }
}

// Each name is 3 bytes plus its terminator in a 4-byte slot numbered language * 7 + weekday;
// Saturday in language 1 is slot 13 at offset 52.
TEST_F(DateServiceTest, WeekdayNamesLiveInFourByteSlots) {
    const char* sunday = reinterpret_cast<const char*>(service.Call(16, 0, 0));
    EXPECT_STREQ(sunday, "Sun");
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(16, 4, 0)), "Thr");
    const char* japaneseSunday = reinterpret_cast<const char*>(service.Call(16, 0, 1));
    EXPECT_EQ(std::string(japaneseSunday), std::string("\x20\x93\xfa")) << "a space and 日 in Shift-JIS";
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(16, 6, 1)), " 土");
    for (int slot = 0; slot < 14; ++slot) {
        const char* name = reinterpret_cast<const char*>(service.Call(16, slot % 7, slot / 7));
        EXPECT_EQ(name, sunday + slot * 4) << slot;
        EXPECT_EQ(std::strlen(name), 3u) << slot;
    }
}

TEST_F(DateServiceTest, NamesOutsideTheTablesAreEmptyNotWild) {
    // Month 0 and 25, language 2, a large negative month, weekday -1 and 14, and weekday language
    // 2 all fall outside their tables.
    const intptr_t cases[][3] = {{15, 0, 0}, {15, 25, 0}, {15, 1, 2}, {15, -100000, 0}, {16, -1, 0}, {16, 0, 2},
                                 {16, 14, 0}};
    for (const auto& c : cases) {
        const char* name = reinterpret_cast<const char*>(service.Call(static_cast<uint32_t>(c[0]), c[1], c[2]));
        // An out-of-range index returns a pointer to an empty string, not null, so callers can
        // print the result directly.
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name, "") << c[0] << " " << c[1] << " " << c[2];
    }
    // Indexes that stay inside the table keep their slot arithmetic.
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(15, 13, 0)), "１月");
    // Weekday 7 in language 0 is slot 7, offset 28, the first name of language 1.
    EXPECT_STREQ(reinterpret_cast<const char*>(service.Call(16, 7, 0)), " 日");
}

TEST_F(DateServiceTest, NullRecordPointersAreRefused) {
    // A null date gives 0 from the comparison, the same value as "today".
    EXPECT_EQ(service.Call(7, 0, 0), 0);
    // With no grid to scan, the answer is -1, the same as "not found".
    EXPECT_EQ(service.Call(12, 0, 5), -1);
    uint8_t grid[42] = {};
    EXPECT_EQ(service.Call(14, Ptr(grid), 0), 0);
    // Filling refuses both a null date and a null grid and returns 0.
    EXPECT_EQ(service.Call(14, 0, 0), 0);
}

}  // namespace
