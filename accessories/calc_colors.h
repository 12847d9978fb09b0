#pragma once
// The calculator's background colours, in the order the settings list
// offers them.
#include <windows.h>

struct CalcColor {
    const char* label;
    COLORREF colour;
};

inline constexpr int kCalcColorCount = 12;
extern const CalcColor CalcColorTable[kCalcColorCount];

// The first index whose colour is `colour`; -1 when none is.
int CalcColorIndexOf(COLORREF colour);
