#pragma once
// CKesNumLed: a calculator-style numeric display (window class "KESNUMLED").
// It shows a fixed number of digit cells as white dots on black, with a
// decimal point and a minus indicator, and edits its number key by key the
// way a pocket calculator's entry line does. It reports nothing to its owner.
//
// The factory reads its rectangle differently from the other controls:
// left and top place the control, right is the side of one dot in pixels and
// bottom is the number of digit cells (1 to 9). The control is
// dotSize x digitCount x 11 + 4 pixels wide and dotSize x 30 + 4 high, so
// dot size 2 with 9 cells gives 202 x 64.
//
// A number whose integer part does not fit the cells (or that is not a finite
// number) puts the display in the overflow state: no digits are shown and
// GetWindowNum answers -1.0 until the next successful SetWindowNum, Delete or
// Backspace.
#include <windows.h>

#include "kes_ctrl.h"

class KESTRO_API CKesNumLed : public CKesCtrl {
public:
    CKesNumLed();
    CKesNumLed(const CKesNumLed& other);
    CKesNumLed& operator=(const CKesNumLed& other);
    ~CKesNumLed() override;

    // rect: left, top = position; right = dot size; bottom = digit count.
    // Returns the object even when the window could not be created;
    // GetWindowHandle then answers null.
    static CKesNumLed* NewKesCtrl(HWND parent, const char* name, RECT* rect, unsigned short id);

    // The display cannot be set from text: does nothing and returns 0.
    BOOL SetWindowTextA(const char* text) override;

    // Shows the value, cutting (never rounding) fraction digits that do not
    // fit. Returns 1, or 0 when the value overflows the display.
    int SetWindowNum(double value);
    // The value shown; -1.0 in the overflow state.
    double GetWindowNum();
    // Edits the display with a virtual-key code: 0-9 and numpad 0-9 enter a
    // digit, VK_DECIMAL starts the fraction, VK_BACK removes the last digit,
    // VK_DELETE clears to 0, VK_ADD and VK_SUBTRACT set the sign. Other keys
    // are ignored.
    void ProcessKey(UINT key);
    // With FALSE the control ignores the key presses it receives itself;
    // ProcessKey still works.
    void EnableKeyInput(BOOL enable);

protected:
    void OnPaint(HWND window) override;
    void OnLButtonDown(UINT keys, POINT* point) override;
    void OnRButtonDown(UINT keys, POINT* point) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

    // digitCount characters, each '0'-'9' or ' ', and a zero byte; all zero
    // bytes in the overflow state.
    char* cells_;
    // 0: no point; 1 .. digitCount - 1: the point sits before that cell;
    // digitCount: a point was typed but no fraction digit yet.
    int pointPos_;
    int negative_;
    int digitCount_;
    int dotSize_;
    int keyInput_;

private:
    void EnterDigit(int digit);
    void RemoveLastDigit();
    void DrawCell(HDC dc, int cell, HBRUSH unlit);
};
