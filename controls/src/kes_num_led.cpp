#include <kestro/kes_num_led.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialog_code.h"
#include "led_glyphs.h"

namespace {

// The fraction is computed through a 32-bit signed integer, and 10^9 is the
// largest power of ten that fits, so nine cells is the most a display has.
constexpr int kMaxDigits = 9;
constexpr int kCellPitch = 11;  // dots from one cell to the next
constexpr int kMargin = 2;      // pixels between the border and the dots

double PowerOfTen(int exponent) {
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) result *= 10.0;
    return result;
}

}  // namespace

CKesNumLed::CKesNumLed()
    : cells_(nullptr), pointPos_(0), negative_(0), digitCount_(1), dotSize_(1), keyInput_(1) {}

CKesNumLed::CKesNumLed(const CKesNumLed& other) = default;
CKesNumLed& CKesNumLed::operator=(const CKesNumLed& other) = default;

CKesNumLed::~CKesNumLed() {
    // The window goes in the base destructor; a paint until then finds no
    // cells and draws the display empty.
    delete[] cells_;
    cells_ = nullptr;
}

CKesNumLed* CKesNumLed::NewKesCtrl(HWND parent, const char* name, RECT* rect, unsigned short id) {
    auto* led = new CKesNumLed();
    led->left_ = rect->left;
    led->top_ = rect->top;
    // Kept inside what the cells buffer and the fraction arithmetic allow.
    led->dotSize_ = rect->right < 1 ? 1 : static_cast<int>(rect->right);
    led->digitCount_ = rect->bottom < 1 ? 1 : (rect->bottom > kMaxDigits ? kMaxDigits : static_cast<int>(rect->bottom));
    led->width_ = led->dotSize_ * led->digitCount_ * kCellPitch + 2 * kMargin;
    led->height_ = led->dotSize_ * kLedGlyphRows + 2 * kMargin;
    led->mConstruct(parent, name, "KESNUMLED", id);
    led->SetWindowStyle(WS_TABSTOP, 0);
    // Inside a dialog the digit keys and the arrows stay with the display.
    AnswerDialogCode(led->window_, DLGC_WANTARROWS | DLGC_WANTCHARS);

    led->cells_ = new char[led->digitCount_ + 1]();
    led->SetWindowNum(0);
    return led;
}

BOOL CKesNumLed::SetWindowTextA(const char*) {
    return 0;
}

int CKesNumLed::SetWindowNum(double value) {
    if (!cells_) return 0;
    std::memset(cells_, 0, digitCount_ + 1);
    negative_ = value < 0 ? 1 : 0;

    // A value whose integer part has more digits than there are cells, and
    // anything that is not a finite number, stays in the overflow state
    // before it is ever formatted.
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude >= PowerOfTen(digitCount_)) {
        pointPos_ = 0;  // no point over an empty display
        mInvalidate();
        return 0;
    }

    const double wholePart = std::trunc(magnitude);
    // The integer digits, then the fraction digits: at most 2 x 9 characters.
    char joined[2 * kMaxDigits + 8];
    int length = std::snprintf(joined, sizeof(joined), "%llu", static_cast<unsigned long long>(wholePart));
    int pointPos = length;

    const double fraction = magnitude - wholePart;
    if (fraction > 0) {
        double scaled = fraction;
        for (int i = 0; i < digitCount_; ++i) scaled *= 10.0;
        // Digits beyond the display are cut, never rounded. A fraction below
        // 1 stays below 10^digits here, so the digits fit their buffer.
        const long long digits = static_cast<long long>(scaled);
        char fractionText[kMaxDigits + 8];
        int fractionLength = std::snprintf(fractionText, sizeof(fractionText), "%0*lld", digitCount_, digits);
        while (fractionLength > 0 && fractionText[fractionLength - 1] == '0') --fractionLength;
        fractionText[fractionLength] = '\0';
        std::memcpy(joined + length, fractionText, fractionLength + 1);
        length += fractionLength;
    }

    if (pointPos > digitCount_) {
        pointPos_ = 0;
        mInvalidate();
        return 0;
    }

    const int blanks = length < digitCount_ ? digitCount_ - length : 0;
    std::memset(cells_, ' ', blanks);
    std::memcpy(cells_ + blanks, joined, digitCount_ - blanks);  // cuts fraction digits
    cells_[digitCount_] = '\0';
    pointPos += blanks;
    pointPos_ = pointPos == digitCount_ ? 0 : pointPos;
    mInvalidate();
    return 1;
}

double CKesNumLed::GetWindowNum() {
    if (!cells_ || cells_[0] == '\0') return -1.0;
    const int split = pointPos_ > 0 ? pointPos_ : digitCount_;
    int first = 0;
    while (first < split && cells_[first] == ' ') ++first;

    char text[2 * kMaxDigits + 8];
    int length = 0;
    text[length++] = negative_ == 1 ? '-' : '+';
    for (int i = first; i < split; ++i) text[length++] = cells_[i];
    if (first == split) text[length++] = '0';
    text[length++] = '.';
    for (int i = split; i < digitCount_; ++i) text[length++] = cells_[i];
    text[length] = '\0';
    return std::strtod(text, nullptr);
}

void CKesNumLed::ProcessKey(UINT key) {
    if (key >= '0' && key <= '9') {
        EnterDigit(static_cast<int>(key - '0'));
    } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
        EnterDigit(static_cast<int>(key - VK_NUMPAD0));
    } else if (key == VK_BACK) {
        RemoveLastDigit();
    } else if (key == VK_DELETE) {
        SetWindowNum(0);
    } else if (key == VK_ADD) {
        negative_ = 0;
        mInvalidate();
    } else if (key == VK_SUBTRACT) {
        negative_ = 1;
        mInvalidate();
    } else if (key == VK_DECIMAL) {
        // The point waits for its first fraction digit; nothing shows yet.
        if (pointPos_ == 0) pointPos_ = digitCount_;
    }
}

void CKesNumLed::EnableKeyInput(BOOL enable) {
    keyInput_ = enable ? 1 : 0;
}

void CKesNumLed::EnterDigit(int digit) {
    if (!cells_) return;
    const char typed = static_cast<char>('0' + digit);
    if (GetWindowNum() == 0.0 && pointPos_ == 0) {
        // A zero display takes the digit in place of its 0.
        cells_[digitCount_ - 1] = typed;
    } else if (cells_[0] != ' ') {
        return;  // full, or in the overflow state
    } else {
        std::memmove(cells_, cells_ + 1, digitCount_ - 1);
        cells_[digitCount_ - 1] = typed;
    }
    // The point stays between the same digits.
    if (pointPos_ > 0) --pointPos_;
    mInvalidate();
}

void CKesNumLed::RemoveLastDigit() {
    if (!cells_) return;
    if (cells_[0] == '\0') {
        // The overflow state has no digit to remove: back to 0, as Delete.
        SetWindowNum(0);
        return;
    }
    std::memmove(cells_ + 1, cells_, digitCount_ - 1);
    cells_[0] = ' ';
    if (pointPos_ > 0 && pointPos_ < digitCount_) ++pointPos_;
    if (cells_[digitCount_ - 1] == ' ') {
        SetWindowNum(0);
        negative_ = 0;
    }
    mInvalidate();
}

void CKesNumLed::OnLButtonDown(UINT, POINT*) {
    SetFocus();
}

void CKesNumLed::OnRButtonDown(UINT, POINT*) {
    SetFocus();
}

void CKesNumLed::OnSetFocus(HWND) {
    mInvalidate();
}

void CKesNumLed::OnKillFocus(HWND) {
    mInvalidate();
}

void CKesNumLed::OnKeyDown(UINT key, UINT, UINT) {
    if (keyInput_ == 1) ProcessKey(key);
}

void CKesNumLed::OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC windowDc = BeginPaint(window, &paint);
    HDC dc = CreateCompatibleDC(windowDc);
    HBITMAP canvas = CreateCompatibleBitmap(windowDc, width_, height_);
    HGDIOBJ oldBitmap = SelectObject(dc, canvas);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));

    RECT whole = {0, 0, width_, height_};
    FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    // Unlit dots are visible only while the display has the focus.
    HBRUSH unlit = static_cast<HBRUSH>(GetStockObject(focused_ ? DKGRAY_BRUSH : BLACK_BRUSH));
    const int r = dotSize_;
    for (int cell = 0; cell < digitCount_; ++cell) {
        DrawCell(dc, cell, unlit);
        if (pointPos_ == cell && pointPos_ > 0) {
            // In the gap before the cell, level with the glyphs' empty bottom rows.
            const int x = r + kMargin + kCellPitch * r * cell;
            SelectObject(dc, GetStockObject(NULL_PEN));
            SelectObject(dc, GetStockObject(WHITE_BRUSH));
            Ellipse(dc, x - 2 * r, kMargin + 27 * r, x, kMargin + 29 * r);
        }
    }
    if (negative_ == 1) {
        // Over the empty top rows of the first cell; filled for any dot size.
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, 2 * r, 2 * r, 7 * r, 3 * r);
    }
    DrawEdge(dc, &whole, EDGE_SUNKEN, BF_RECT);

    BitBlt(windowDc, 0, 0, width_, height_, dc, 0, 0, SRCCOPY);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldBitmap);
    DeleteObject(canvas);
    DeleteDC(dc);
    EndPaint(window, &paint);
}

void CKesNumLed::DrawCell(HDC dc, int cell, HBRUSH unlit) {
    const int glyph = LedGlyphFor(cells_ ? cells_[cell] : ' ');
    const int r = dotSize_;
    const int left = r + kMargin + kCellPitch * r * cell;
    HBRUSH lit = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(NULL_PEN));
    for (int column = 0; column < kLedGlyphColumns; ++column) {
        for (int row = 0; row < kLedGlyphRows; ++row) {
            SelectObject(dc, LedGlyphDot(glyph, column, row) ? lit : unlit);
            const int x = left + column * r;
            const int y = kMargin + row * r;
            Ellipse(dc, x, y, x + r, y + r);
        }
    }
}

// The display's members follow the framework's, in this order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct KesNumLedLayoutCheck : CKesNumLed {
    static void Check() {
        static_assert(offsetof(KesNumLedLayoutCheck, cells_) == sizeof(CKesCtrl));
        static_assert(offsetof(KesNumLedLayoutCheck, cells_) < offsetof(KesNumLedLayoutCheck, pointPos_));
        static_assert(offsetof(KesNumLedLayoutCheck, pointPos_) < offsetof(KesNumLedLayoutCheck, negative_));
        static_assert(offsetof(KesNumLedLayoutCheck, negative_) < offsetof(KesNumLedLayoutCheck, digitCount_));
        static_assert(offsetof(KesNumLedLayoutCheck, digitCount_) < offsetof(KesNumLedLayoutCheck, dotSize_));
        static_assert(offsetof(KesNumLedLayoutCheck, dotSize_) < offsetof(KesNumLedLayoutCheck, keyInput_));
#if defined(__i386__)
        static_assert(offsetof(KesNumLedLayoutCheck, cells_) == 0x38);
        static_assert(offsetof(KesNumLedLayoutCheck, pointPos_) == 0x3C);
        static_assert(offsetof(KesNumLedLayoutCheck, negative_) == 0x40);
        static_assert(offsetof(KesNumLedLayoutCheck, digitCount_) == 0x44);
        static_assert(offsetof(KesNumLedLayoutCheck, dotSize_) == 0x48);
        static_assert(offsetof(KesNumLedLayoutCheck, keyInput_) == 0x4C);
        static_assert(sizeof(CKesNumLed) == 0x50);
#endif
    }
};
#pragma GCC diagnostic pop
