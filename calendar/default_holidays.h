#pragma once
// What a new year's holiday file starts with: Japan's national holidays of
// that year (calendar/national_holidays.h) from 1949 on, and a fixed list of
// ten dates for earlier years.

// Appends one "MM_DD" line per default holiday of `year`, in date order, to
// the file at `path` (created when missing). `newYearWeekday` is the weekday of
// 1 January (0 Sunday) that the ten-date list of the years before 1949 moves
// its Sunday dates by; the national holidays follow the real calendar and do
// not use it. Nothing is written when the file cannot be opened.
void AppendDefaultHolidays(const char* path, int year, int newYearWeekday);
