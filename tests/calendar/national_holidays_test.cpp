// Japan's national holidays: one table per kind of rule, each with the years
// on both sides of every change of the law, and whole years checked against
// the lists published for them.
#include "calendar/national_holidays.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/equinox_days.h"
#include "calendar/national_holiday_rules.h"

namespace {

std::string Utf8(const char8_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// The name of the holiday on the date in UTF-8, "" when the date is none.
std::string NameOn(int year, int month, int day) { return Utf8(NationalHolidayNameUtf8(year, month, day)); }

struct DateCase {
    int year, month, day;
    const char8_t* name;  // u8"" when the date is no holiday
};

void ExpectNames(const std::vector<DateCase>& cases) {
    for (const DateCase& c : cases)
        EXPECT_EQ(NameOn(c.year, c.month, c.day), Utf8(c.name)) << c.year << "-" << c.month << "-" << c.day;
}

TEST(NationalHolidays, FixedDatesHoldFromTheDayTheirLawStood) {
    ExpectNames({
        {1948, 1, 1, u8""},  // before the first whole year of the law
        {1949, 1, 1, u8"元日"},
        {1949, 1, 15, u8"成人の日"},
        {1999, 1, 15, u8"成人の日"},
        {2000, 1, 15, u8""},
        {1966, 2, 11, u8""},
        {1967, 2, 11, u8"建国記念の日"},
        {1949, 4, 29, u8"天皇誕生日"},
        {1988, 4, 29, u8"天皇誕生日"},
        {1989, 4, 29, u8"みどりの日"},
        {2006, 4, 29, u8"みどりの日"},
        {2007, 4, 29, u8"昭和の日"},
        {1949, 5, 3, u8"憲法記念日"},
        {2007, 5, 4, u8"みどりの日"},
        {1949, 5, 5, u8"こどもの日"},
        {1995, 7, 20, u8""},
        {1996, 7, 20, u8"海の日"},
        {2002, 7, 20, u8"海の日"},  // a Saturday
        {2003, 7, 20, u8""},
        {2015, 8, 11, u8""},
        {2016, 8, 11, u8"山の日"},
        {1965, 9, 15, u8""},
        {1966, 9, 15, u8"敬老の日"},
        {2002, 9, 15, u8"敬老の日"},
        {2004, 9, 15, u8""},
        {1965, 10, 10, u8""},
        {1966, 10, 10, u8"体育の日"},
        {1999, 10, 10, u8"体育の日"},
        {2000, 10, 10, u8""},
        {1949, 11, 3, u8"文化の日"},
        {1949, 11, 23, u8"勤労感謝の日"},
        {1988, 12, 23, u8""},
        {1989, 12, 23, u8"天皇誕生日"},
        {2018, 12, 23, u8"天皇誕生日"},
        {2019, 12, 23, u8""},
        {2019, 2, 23, u8""},
        {2020, 2, 23, u8"天皇誕生日"},
    });
}

TEST(NationalHolidays, MondayHolidaysFromTheYearEachMoved) {
    struct Case {
        const char8_t* name;
        int year, month, day;  // where the holiday of that name falls in the year
    } cases[] = {
        {u8"成人の日", 1999, 1, 15}, {u8"成人の日", 2000, 1, 10},     {u8"成人の日", 2026, 1, 12},
        {u8"海の日", 2002, 7, 20},   {u8"海の日", 2003, 7, 21},       {u8"海の日", 2019, 7, 15},
        {u8"海の日", 2022, 7, 18},   {u8"敬老の日", 2002, 9, 15},     {u8"敬老の日", 2003, 9, 15},
        {u8"敬老の日", 2004, 9, 20}, {u8"体育の日", 1999, 10, 10},    {u8"体育の日", 2000, 10, 9},
        {u8"体育の日", 2019, 10, 14}, {u8"スポーツの日", 2022, 10, 10}, {u8"スポーツの日", 2027, 10, 11},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> found;
        for (const NationalHoliday& h : NationalHolidaysOfYear(c.year))
            if (Utf8(h.nameUtf8) == Utf8(c.name)) found.push_back({h.month, h.day});
        EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{c.month, c.day}})) << Utf8(c.name) << " " << c.year;
    }
}

// The equinox days as published for each year (announced in the February
// before), for 2000 to 2030, and 1979 with its autumn equinox on the 24th.
TEST(NationalHolidays, EquinoxDaysAreThePublishedOnes) {
    struct Case {
        int year, spring, autumn;
    } cases[] = {
        {1979, 21, 24}, {2000, 20, 23}, {2001, 20, 23}, {2002, 21, 23}, {2003, 21, 23}, {2004, 20, 23},
        {2005, 20, 23}, {2006, 21, 23}, {2007, 21, 23}, {2008, 20, 23}, {2009, 20, 23}, {2010, 21, 23},
        {2011, 21, 23}, {2012, 20, 22}, {2013, 20, 23}, {2014, 21, 23}, {2015, 21, 23}, {2016, 20, 22},
        {2017, 20, 23}, {2018, 21, 23}, {2019, 21, 23}, {2020, 20, 22}, {2021, 20, 23}, {2022, 21, 23},
        {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2027, 21, 23}, {2028, 20, 22},
        {2029, 20, 23}, {2030, 20, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpringEquinoxDay(c.year), c.spring) << c.year;
        EXPECT_EQ(AutumnEquinoxDay(c.year), c.autumn) << c.year;
        EXPECT_EQ(NameOn(c.year, 3, c.spring), Utf8(u8"春分の日")) << c.year;
        EXPECT_EQ(NameOn(c.year, 9, c.autumn), Utf8(u8"秋分の日")) << c.year;
    }
}

// A holiday on a Sunday: nothing before 12 April 1973, the day after it until
// 2006, the first day after it that is no holiday from 2007.
TEST(NationalHolidays, SubstituteDaysUnderEachRule) {
    ExpectNames({
        {1973, 2, 12, u8""},  // 11 February 1973, a Sunday before the rule
        {1973, 4, 30, u8"振替休日"},
        {1992, 5, 4, u8"振替休日"},
        {1998, 5, 4, u8"振替休日"},  // the day after 3 May, not a day between holidays
        {1997, 5, 6, u8""},       // 4 May 1997 was a Sunday but no holiday
        {2002, 9, 16, u8"振替休日"},
        {2006, 1, 2, u8"振替休日"},
        {2008, 5, 6, u8"振替休日"},  // 4 May a Sunday, 5 May a holiday
        {2009, 5, 6, u8"振替休日"},  // 3 May a Sunday, 4 and 5 May holidays
        {2008, 11, 24, u8"振替休日"},
        {2018, 12, 24, u8"振替休日"},
        {2019, 5, 6, u8"振替休日"},
        {2019, 8, 12, u8"振替休日"},
        {2019, 11, 4, u8"振替休日"},
        {2020, 2, 24, u8"振替休日"},
        {2027, 3, 22, u8"振替休日"},
        {2021, 3, 22, u8""},  // 20 March 2021, a Saturday
    });
}

// A day between two holidays: from the end of 1985, except a Sunday until
// 2006; a substitute day stays one.
TEST(NationalHolidays, RestDaysBetweenTwoHolidays) {
    ExpectNames({
        {1985, 5, 4, u8""},  // a Saturday before the rule
        {1986, 5, 4, u8""},  // a Sunday
        {1987, 5, 4, u8"振替休日"},
        {1988, 5, 4, u8"国民の休日"},
        {2006, 5, 4, u8"国民の休日"},
        {2009, 9, 22, u8"国民の休日"},  // between 敬老の日 and 秋分の日
        {2015, 9, 22, u8"国民の休日"},
        {2026, 9, 22, u8"国民の休日"},
        {2020, 9, 21, u8"敬老の日"},  // next to 秋分の日: nothing between
        {2020, 9, 22, u8"秋分の日"},
        {2019, 4, 30, u8"国民の休日"},
        {2019, 5, 2, u8"国民の休日"},
    });
}

TEST(NationalHolidays, TheMovesOf2019To2021) {
    ExpectNames({
        {2020, 7, 23, u8"海の日"},       {2020, 7, 24, u8"スポーツの日"}, {2020, 8, 10, u8"山の日"},
        {2020, 7, 20, u8""},             {2020, 8, 11, u8""},             {2020, 10, 12, u8""},
        {2021, 7, 22, u8"海の日"},       {2021, 7, 23, u8"スポーツの日"}, {2021, 8, 8, u8"山の日"},
        {2021, 8, 9, u8"振替休日"},      {2021, 7, 19, u8""},             {2021, 8, 11, u8""},
        {2021, 10, 11, u8""},            {2022, 7, 18, u8"海の日"},       {2022, 8, 11, u8"山の日"},
        {2022, 10, 10, u8"スポーツの日"},
    });
}

TEST(NationalHolidays, TheDaysOfTheImperialCeremonies) {
    ExpectNames({
        {1959, 4, 10, u8"皇太子明仁親王の結婚の儀"},
        {1960, 4, 10, u8""},
        {1989, 2, 24, u8"昭和天皇の大喪の礼"},
        {1990, 2, 24, u8""},
        {1990, 11, 12, u8"即位礼正殿の儀"},
        {1991, 11, 12, u8""},
        {1993, 6, 9, u8"皇太子徳仁親王の結婚の儀"},
        {1994, 6, 9, u8""},
        {2019, 5, 1, u8"天皇の即位の日"},
        {2020, 5, 1, u8""},
        {2019, 10, 22, u8"即位礼正殿の儀の行われる日"},
        {2020, 10, 22, u8""},
    });
}

struct Day {
    int month, day;
    NationalHolidayKind kind;
    const char8_t* name;
};

void ExpectYear(int year, const std::vector<Day>& expected) {
    const std::vector<NationalHoliday> holidays = NationalHolidaysOfYear(year);
    ASSERT_EQ(holidays.size(), expected.size()) << year;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(holidays[i].month, expected[i].month) << year << " #" << i;
        EXPECT_EQ(holidays[i].day, expected[i].day) << year << " #" << i;
        EXPECT_EQ(holidays[i].kind, expected[i].kind) << year << " #" << i;
        EXPECT_EQ(Utf8(holidays[i].nameUtf8), Utf8(expected[i].name)) << year << " #" << i;
    }
}

constexpr NationalHolidayKind H = NationalHolidayKind::Holiday;
constexpr NationalHolidayKind S = NationalHolidayKind::Substitute;
constexpr NationalHolidayKind B = NationalHolidayKind::Between;

TEST(NationalHolidays, WholeYearsInDateOrder) {
    ExpectYear(1949, {{1, 1, H, u8"元日"},
                      {1, 15, H, u8"成人の日"},
                      {3, 21, H, u8"春分の日"},
                      {4, 29, H, u8"天皇誕生日"},
                      {5, 3, H, u8"憲法記念日"},
                      {5, 5, H, u8"こどもの日"},
                      {9, 23, H, u8"秋分の日"},
                      {11, 3, H, u8"文化の日"},
                      {11, 23, H, u8"勤労感謝の日"}});
    ExpectYear(2019, {{1, 1, H, u8"元日"},
                      {1, 14, H, u8"成人の日"},
                      {2, 11, H, u8"建国記念の日"},
                      {3, 21, H, u8"春分の日"},
                      {4, 29, H, u8"昭和の日"},
                      {4, 30, B, u8"国民の休日"},
                      {5, 1, H, u8"天皇の即位の日"},
                      {5, 2, B, u8"国民の休日"},
                      {5, 3, H, u8"憲法記念日"},
                      {5, 4, H, u8"みどりの日"},
                      {5, 5, H, u8"こどもの日"},
                      {5, 6, S, u8"振替休日"},
                      {7, 15, H, u8"海の日"},
                      {8, 11, H, u8"山の日"},
                      {8, 12, S, u8"振替休日"},
                      {9, 16, H, u8"敬老の日"},
                      {9, 23, H, u8"秋分の日"},
                      {10, 14, H, u8"体育の日"},
                      {10, 22, H, u8"即位礼正殿の儀の行われる日"},
                      {11, 3, H, u8"文化の日"},
                      {11, 4, S, u8"振替休日"},
                      {11, 23, H, u8"勤労感謝の日"}});
    ExpectYear(2026, {{1, 1, H, u8"元日"},
                      {1, 12, H, u8"成人の日"},
                      {2, 11, H, u8"建国記念の日"},
                      {2, 23, H, u8"天皇誕生日"},
                      {3, 20, H, u8"春分の日"},
                      {4, 29, H, u8"昭和の日"},
                      {5, 3, H, u8"憲法記念日"},
                      {5, 4, H, u8"みどりの日"},
                      {5, 5, H, u8"こどもの日"},
                      {5, 6, S, u8"振替休日"},
                      {7, 20, H, u8"海の日"},
                      {8, 11, H, u8"山の日"},
                      {9, 21, H, u8"敬老の日"},
                      {9, 22, B, u8"国民の休日"},
                      {9, 23, H, u8"秋分の日"},
                      {10, 12, H, u8"スポーツの日"},
                      {11, 3, H, u8"文化の日"},
                      {11, 23, H, u8"勤労感謝の日"}});
}

// A row of the table whose period overlaps another of the same name would
// give that holiday twice; a wrong date would not exist.
TEST(NationalHolidays, EveryYearListsValidDaysInOrderEachNameOnce) {
    for (int year = kFirstNationalHolidayYear; year <= 2150; ++year) {
        const std::vector<NationalHoliday> holidays = NationalHolidaysOfYear(year);
        ASSERT_GE(holidays.size(), 9u) << year;
        for (size_t i = 0; i < holidays.size(); ++i) {
            const NationalHoliday& h = holidays[i];
            SYSTEMTIME date = {static_cast<WORD>(year), static_cast<WORD>(h.month), 0, static_cast<WORD>(h.day)};
            FILETIME unused;
            EXPECT_TRUE(SystemTimeToFileTime(&date, &unused)) << year << "-" << h.month << "-" << h.day;
            if (i == 0) continue;
            const NationalHoliday& before = holidays[i - 1];
            EXPECT_LT(before.month * 100 + before.day, h.month * 100 + h.day) << year;
            if (h.kind != NationalHolidayKind::Holiday) continue;
            for (size_t j = 0; j < i; ++j)
                if (holidays[j].kind == NationalHolidayKind::Holiday)
                    EXPECT_NE(Utf8(holidays[j].nameUtf8), Utf8(h.nameUtf8)) << year;
        }
    }
}

std::wstring Wide(const char* text, UINT codePage) {
    std::wstring wide(256, L'\0');
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, -1, wide.data(), 256);
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

// Both forms of every name of the table say the same, and the Shift-JIS form
// is the program's text.
TEST(NationalHolidays, ShiftJisAndUtf8NamesAgree) {
    for (const NationalHolidayRule& rule : NationalHolidayRules()) {
        const std::wstring utf8 = Wide(reinterpret_cast<const char*>(rule.nameUtf8), CP_UTF8);
        ASSERT_FALSE(utf8.empty());
        EXPECT_EQ(Wide(rule.name, 932), utf8);
    }
    EXPECT_STREQ(NationalHolidayName(2026, 1, 1), "\x8c\xb3\x93\xfa");  // 元日
    EXPECT_STREQ(NationalHolidayName(2026, 1, 2), nullptr);
    EXPECT_EQ(NationalHolidayNameUtf8(2026, 1, 2), nullptr);
    NationalHoliday found;
    ASSERT_TRUE(FindNationalHoliday(2026, 9, 22, &found));
    EXPECT_EQ(found.kind, NationalHolidayKind::Between);
    EXPECT_FALSE(FindNationalHoliday(2026, 9, 24, nullptr));
}

}  // namespace
