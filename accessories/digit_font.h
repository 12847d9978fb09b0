#pragma once
// The digital clock's dot matrix: four digits of 30 x 10 dots and a colon of
// two columns, 42 x 30 dots in all.
#include <windows.h>

inline constexpr int kClockColumns = 42;
inline constexpr int kClockRows = 30;
inline constexpr int kDigitColumns = 10;

// Whether dot (row 0-29, column 0-9) of digit 0-9 is lit.
bool DigitFont(int digit, int row, int column);

// Whether dot (column 0-41, row 0-29) of the matrix is lit for a four-digit
// time text such as "0905". A position outside the matrix, or a character
// that is not a digit (a text cut short included), lights nothing.
BOOL IsDigitDot(int column, int row, const char* timeText);
