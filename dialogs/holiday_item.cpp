/*
 * Converts between a holiday's month and day, the list item text, and the file line. Items are
 * built with two-wide fields and split back by finding the month and day marks on character
 * boundaries. HolidayLineFromItem turns " 1月 1日" into " 1_ 1\n", which the settings dialog reads
 * back with "%d_%d".
 */
#include "dialogs/holiday_item.h"

#include <windows.h>

#include <cstring>

namespace {

const char kMonthMark[] = "月";
const char kDayMark[] = "日";

// Byte position of `mark` (one double-byte character) in `text` from `start`,
// matched on character boundaries only; -1 when absent.
int FindCharacter(const char* text, size_t start, const char* mark) {
    const size_t markLength = std::strlen(mark);
    for (size_t i = start; text[i] != '\0';) {
        if (std::strncmp(text + i, mark, markLength) == 0) return static_cast<int>(i);
        // Advancing by whole characters keeps the compare from starting on a trailing byte, where
        // the mark's bytes could otherwise match across two characters.
        i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
    }
    return -1;
}

}  // namespace

AnsiString HolidayItemFromNumbers(int month, int day) {
    AnsiString item;
    item.Format("%2d月%2d日", month, day);
    return item;
}

AnsiString HolidayItemFromTexts(const char* month, const char* day) {
    AnsiString item;
    // Texts longer than two bytes go in whole, and shorter ones are padded on the left, so "1" and
    // " 1" give the same item.
    item.Format("%2s月%2s日", month, day);
    return item;
}

bool SplitHolidayItem(const char* item, AnsiString* month, AnsiString* day) {
    const int monthMark = FindCharacter(item, 0, kMonthMark);
    if (monthMark < 0) return false;
    const size_t dayStart = static_cast<size_t>(monthMark) + std::strlen(kMonthMark);
    const int dayMark = FindCharacter(item, dayStart, kDayMark);
    const size_t dayEnd = dayMark < 0 ? std::strlen(item) : static_cast<size_t>(dayMark);
    *month = AnsiString(item, static_cast<size_t>(monthMark));
    *day = AnsiString(item + dayStart, dayEnd - dayStart);
    return true;
}

AnsiString HolidayLineFromItem(const char* item) {
    AnsiString month, day, line;
    if (SplitHolidayItem(item, &month, &day)) line.Format("%2s_%2s\n", month.c_str(), day.c_str());
    return line;
}
