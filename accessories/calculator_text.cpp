/*
 * Holds the calculator's grid table, its key-to-action map and its three number-text conversions.
 * Copy text comes from the runtime's _gcvt, memory text from a measured snprintf, and pasted text
 * goes through a hand scan that limits what strtod is given to read.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "accessories/calculator_keys.h"

// Listed row by row. CreateCalculator places index i at column i % 5 and row i / 5.
const CalcGridKey kCalcGrid[kCalcGridKeys] = {
    {"MC", CalcAction::kMemoryClear},  {"÷", CalcAction::kDivide},   {"７", CalcAction::kDigit7},
    {"８", CalcAction::kDigit8},        {"９", CalcAction::kDigit9},
    {"MR", CalcAction::kMemoryRecall}, {"×", CalcAction::kMultiply}, {"４", CalcAction::kDigit4},
    {"５", CalcAction::kDigit5},        {"６", CalcAction::kDigit6},
    {"MS", CalcAction::kMemoryStore},  {"－", CalcAction::kSubtract}, {"１", CalcAction::kDigit1},
    {"２", CalcAction::kDigit2},        {"３", CalcAction::kDigit3},
    {"M+", CalcAction::kMemoryAdd},    {"＋", CalcAction::kAdd},      {"０", CalcAction::kDigit0},
    {"．", CalcAction::kPoint},         {"＝", CalcAction::kEquals},
};

CalcAction CalcActionOfKey(UINT key) {
    // Top-row digits and numpad digits both map by offset, because kDigit0..kDigit9 are the first
    // ten actions.
    if (key >= '0' && key <= '9') return static_cast<CalcAction>(key - '0');
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<CalcAction>(key - VK_NUMPAD0);
    switch (key) {
    case VK_BACK: return CalcAction::kBackspace;
    case VK_RETURN: return CalcAction::kEquals;
    case VK_ESCAPE: return CalcAction::kClear;
    case VK_DELETE: return CalcAction::kAllClear;
    case VK_MULTIPLY: return CalcAction::kMultiply;
    case VK_ADD: return CalcAction::kAdd;
    case VK_SUBTRACT: return CalcAction::kSubtract;
    case VK_DECIMAL:
    case VK_OEM_PERIOD: return CalcAction::kPoint;
    case VK_DIVIDE: return CalcAction::kDivide;
    default: return CalcAction::kNone;
    }
}

std::string CalcCopyText(double value) {
    // The runtime's own conversion, so the text reads as the platform writes
    // numbers; it leaves a point after a whole number ("123.").
    char text[64] = "";
    _gcvt(value, 10, text);
    // Guarantees a terminating zero byte before strlen.
    text[sizeof text - 1] = '\0';
    const size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '.') text[length - 1] = '\0';
    return text;
}

std::string CalcMemoryText(double value) {
    // Measures the text first, so a very large value is never cut short.
    const int length = std::snprintf(nullptr, 0, "%9f", value);
    if (length <= 0) return std::string();
    // The extra byte holds the terminating zero that snprintf writes.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%9f", value);
    text.resize(static_cast<size_t>(length));
    return text;
}

double CalcLeadingNumber(const char* text) {
    if (!text) return 0;
    const char* c = text;
    while (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') ++c;
    const char* start = c;
    if (*c == '+' || *c == '-') ++c;
    bool digits = false;
    while (*c >= '0' && *c <= '9') ++c, digits = true;
    if (*c == '.') {
        ++c;
        while (*c >= '0' && *c <= '9') ++c, digits = true;
    }
    if (!digits) return 0;
    if (*c == 'e' || *c == 'E') {
        const char* exponent = c + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        // An exponent counts only when a digit follows it, so "5e" and "5e+" both convert as 5.
        if (*exponent >= '0' && *exponent <= '9') {
            c = exponent;
            while (*c >= '0' && *c <= '9') ++c;
        }
    }
    // Only the number itself is converted: no hexadecimal, "inf" or "nan".
    const std::string number(start, c);
    const double value = std::strtod(number.c_str(), nullptr);
    // A value too large for a double, such as "1e999", gives 0.
    return std::isfinite(value) ? value : 0;
}
