#pragma once
// The public holidays every new year's file starts with.

// Appends one "MM_DD" line per built-in holiday of `year` to the file at
// `path` (created when missing); `newYearWeekday` is the weekday of 1 January
// (0 Sunday). Nothing is written when the file cannot be opened.
void AppendDefaultHolidays(const char* path, int year, int newYearWeekday);
