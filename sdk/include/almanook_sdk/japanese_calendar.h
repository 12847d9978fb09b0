#pragma once
// Japan's national holidays and eras, for a tool's calendars: the same table
// of the law Almanook writes a new year's holidays from. Needs no host and no
// system header; every function may be called from any thread, also in the
// factory.
//
// From calendar/national_holidays.h:
//   NationalHolidaysOfYear(year)        the year's holidays in date order (none before 1949)
//   FindNationalHoliday(y, m, d, &h)    the holiday on a date
//   NationalHolidayName(y, m, d)        its name in Shift-JIS, or null
//   NationalHolidayNameUtf8(y, m, d)    its name in UTF-8, or null
// From calendar/japanese_era.h:
//   JapaneseEraOf(y, m, d, &era)        the era (明治 to 令和) and the year in it
//   JapaneseEraYearText(era)            "令和元年", "令和8年" in Shift-JIS
//   JapaneseEraYearTextUtf8(era)        the same in UTF-8
//   JapaneseEras()                      the era table
#include "calendar/japanese_era.h"
#include "calendar/national_holidays.h"
