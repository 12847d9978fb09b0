/*
 * Checks the Japanese era conversion on both sides of each change of era: whether a date falls in
 * a known era, its year within the era, and its year text in UTF-8 and in Shift-JIS. The Shift-JIS
 * text is converted to UTF-8 for comparison. A second test checks the era table's order and that
 * both forms of each name agree.
 */
#include "calendar/japanese_era.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Copies the bytes of a u8 string unchanged into std::string, so they compare with narrow strings
// and print in messages.
std::string Utf8(const std::u8string& text) { return std::string(text.begin(), text.end()); }

// Converts code page 932 to UTF-16 and then to UTF-8. The length of -1 carries the terminator
// through, so one byte is dropped at the end. If conversion yields no bytes, a marker that matches
// no expected text is returned.
std::string ShiftJisToUtf8(const std::string& text) {
    wchar_t wide[64];
    const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, text.c_str(), -1, wide, 64);
    char utf8[256];
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8, sizeof utf8, nullptr, nullptr);
    return bytes > 0 ? std::string(utf8, bytes - 1) : "<not Shift-JIS>";
}

// The last day of each era and the first of the next.
TEST(JapaneseEra, EachChangeOfEra) {
    struct Case {
        int year, month, day;
        const char8_t* text;  // u8"" before the first era
        int eraYear;
    } cases[] = {
        {1868, 1, 24, u8"", 0},
        {1868, 1, 25, u8"明治元年", 1},
        {1868, 12, 31, u8"明治元年", 1},
        {1869, 1, 1, u8"明治2年", 2},
        {1912, 7, 29, u8"明治45年", 45},
        {1912, 7, 30, u8"大正元年", 1},
        {1926, 12, 24, u8"大正15年", 15},
        {1926, 12, 25, u8"昭和元年", 1},
        {1927, 1, 1, u8"昭和2年", 2},
        {1989, 1, 7, u8"昭和64年", 64},
        {1989, 1, 8, u8"平成元年", 1},
        {2019, 4, 30, u8"平成31年", 31},
        {2019, 5, 1, u8"令和元年", 1},
        {2020, 1, 1, u8"令和2年", 2},
        {2026, 3, 15, u8"令和8年", 8},
        {2119, 1, 1, u8"令和101年", 101},
    };
    // The first year of each era is written 元年 while era.year is 1. An empty expected text means
    // the date precedes the first era, so JapaneseEraOf must return false.
    for (const Case& c : cases) {
        JapaneseEraDate era = {};
        const bool known = JapaneseEraOf(c.year, c.month, c.day, &era);
        const std::string expected = Utf8(c.text);
        ASSERT_EQ(known, !expected.empty()) << c.year << "-" << c.month << "-" << c.day;
        if (!known) continue;
        EXPECT_EQ(era.year, c.eraYear) << expected;
        EXPECT_EQ(Utf8(JapaneseEraYearTextUtf8(era)), expected);
        EXPECT_EQ(ShiftJisToUtf8(JapaneseEraYearText(era)), expected);
    }
}

TEST(JapaneseEra, TheTableIsInOrderAndItsNamesAgree) {
    const std::string names[] = {"明治", "大正", "昭和", "平成", "令和"};
    ASSERT_EQ(JapaneseEras().size(), std::size(names));
    int previous = 0;
    for (size_t i = 0; i < std::size(names); ++i) {
        const JapaneseEra& era = JapaneseEras()[i];
        EXPECT_EQ(era.name, names[i]);
        EXPECT_EQ(ShiftJisToUtf8(era.name), Utf8(era.nameUtf8));
        // A start date is packed as yyyymmdd, for example 1868-01-25 as 18680125, so eras can be
        // compared as integers in table order.
        const int first = era.firstYear * 10000 + era.firstMonth * 100 + era.firstDay;
        EXPECT_GT(first, previous);
        previous = first;
    }
    // A null result pointer is accepted, and the return value alone tells whether the date has an
    // era.
    EXPECT_TRUE(JapaneseEraOf(1900, 1, 1, nullptr)) << "a null result is allowed";
}

}  // namespace
