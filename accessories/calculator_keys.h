#pragma once
// The calculator's actions, its button grid, its keyboard map and the
// number texts it shows, copies and pastes.
#include <windows.h>

#include <string>

enum class CalcAction {
    kDigit0, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
    kPoint,
    kAdd, kSubtract, kMultiply, kDivide,
    kEquals, kPercent,
    kAllClear, kClear, kBackspace,
    kMemoryClear, kMemoryRecall, kMemoryStore, kMemoryAdd,
    kCopy, kPaste,
    kNone,
};

inline constexpr int kCalcGridKeys = 20;

struct CalcGridKey {
    const char* caption;
    CalcAction action;
};

// The twenty keys of the grid, five to a row, top row first.
extern const CalcGridKey kCalcGrid[kCalcGridKeys];

// The action of a virtual-key code; kNone for a key the calculator leaves alone.
CalcAction CalcActionOfKey(UINT key);

// The operator symbols the pending-operator label shows.
inline constexpr char kCalcAddSymbol[] = "＋";
inline constexpr char kCalcSubtractSymbol[] = "－";
inline constexpr char kCalcMultiplySymbol[] = "×";
inline constexpr char kCalcDivideSymbol[] = "÷";
inline constexpr char kCalcErrorSymbol[] = "E";

// Ten significant digits, fixed where that fits and exponential otherwise,
// without trailing zeros and without a trailing point ("123", "0.5").
std::string CalcCopyText(double value);
// The memory value in "%9f" form, however long it is.
std::string CalcMemoryText(double value);
// The number at the start of the text (blanks, sign, digits, point,
// exponent); 0 when the text does not start with one.
double CalcLeadingNumber(const char* text);
