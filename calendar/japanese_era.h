#pragma once
// The Japanese era (元号) of a date, from 明治 to 令和, and the year in it.
// Platform-free: no system header.
//
// Each era starts on the day calendars give as its first: 明治 on 25 January
// 1868 (the first day of 慶応4年 in the old calendar, from which the change of
// era proclaimed on 23 October 1868 counted), 大正 on 30 July 1912, 昭和 on
// 25 December 1926, 平成 on 8 January 1989 and 令和 on 1 May 2019. The year of
// an era counts Gregorian years: the year of its first day is year 1 (元年)
// and every 1 January starts the next. Dates are Gregorian, also for the years
// before 1873 when Japan still kept its old calendar.
//
// Names come in two encodings, both constant data that lives as long as the
// program: Shift-JIS (code page 932, the ANSI text Almanook and the tool
// plug-ins use) and UTF-8.
#include <span>
#include <string>

struct JapaneseEra {
    const char* name;         // Shift-JIS
    const char8_t* nameUtf8;  // UTF-8
    int firstYear, firstMonth, firstDay;
};

struct JapaneseEraDate {
    const JapaneseEra* era;
    int year;  // 1 for the era's first year
};

// Every era, oldest first.
std::span<const JapaneseEra> JapaneseEras();

// The era of the date and the year in it; false before 25 January 1868. The
// date is compared as given (it is not checked).
bool JapaneseEraOf(int year, int month, int day, JapaneseEraDate* eraDate);

// "令和元年", "令和8年": the era's name, the year in ASCII digits or 元 for
// the first, and 年.
std::string JapaneseEraYearText(const JapaneseEraDate& eraDate);
std::u8string JapaneseEraYearTextUtf8(const JapaneseEraDate& eraDate);
