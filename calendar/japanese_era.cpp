/*
 * Finds a date's era in a table ordered oldest first, and spells out the era year in Shift-JIS or
 * UTF-8.
 */
#include "calendar/japanese_era.h"

namespace {

#define ERA_NAME(text) text, u8##text

// Oldest first; a new era is one more row.
const JapaneseEra kEras[] = {
    {ERA_NAME("明治"), 1868, 1, 25},
    {ERA_NAME("大正"), 1912, 7, 30},
    {ERA_NAME("昭和"), 1926, 12, 25},
    {ERA_NAME("平成"), 1989, 1, 8},
    {ERA_NAME("令和"), 2019, 5, 1},
};

#undef ERA_NAME

// 1 May 2019 becomes 20190501, so dates compare in order as single numbers.
long long Key(int year, int month, int day) { return year * 10000LL + month * 100 + day; }

}  // namespace

std::span<const JapaneseEra> JapaneseEras() { return kEras; }

bool JapaneseEraOf(int year, int month, int day, JapaneseEraDate* eraDate) {
    const JapaneseEra* found = nullptr;
    for (const JapaneseEra& era : kEras)
        if (Key(year, month, day) >= Key(era.firstYear, era.firstMonth, era.firstDay)) found = &era;
    if (!found) return false;
    if (eraDate) *eraDate = {found, year - found->firstYear + 1};
    return true;
}

std::string JapaneseEraYearText(const JapaneseEraDate& eraDate) {
    return std::string(eraDate.era->name) + (eraDate.year == 1 ? "元" : std::to_string(eraDate.year)) + "年";
}

std::u8string JapaneseEraYearTextUtf8(const JapaneseEraDate& eraDate) {
    std::u8string text = eraDate.era->nameUtf8;
    if (eraDate.year == 1) {
        text += u8"元";
    } else {
        // std::to_string gives char digits, and each is copied as a char8_t.
        for (char digit : std::to_string(eraDate.year)) text += static_cast<char8_t>(digit);
    }
    return text + u8"年";
}
