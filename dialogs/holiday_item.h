#pragma once
// The holiday settings list shows one holiday per item as " 1月 1日": a month
// field, 月, a day field, 日. Fields are two characters wide, padded with
// spaces on the left; text typed by the user goes in as typed.
#include "platform/ansi_string.h"

AnsiString HolidayItemFromNumbers(int month, int day);
AnsiString HolidayItemFromTexts(const char* month, const char* day);

// The month field is the text before the first 月, the day field the text
// between it and the following 日 (the rest of the item when there is none).
// False when the item holds no 月.
bool SplitHolidayItem(const char* item, AnsiString* month, AnsiString* day);

// The file line of an item: "%2s_%2s\n" from its fields; empty when the item
// cannot be split.
AnsiString HolidayLineFromItem(const char* item);
