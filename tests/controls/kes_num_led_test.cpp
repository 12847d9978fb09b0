// The numeric display's value: creation and size, numbers shown and read
// back, overflow, and editing key by key.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "led_fixture.h"
#include "message_pump.h"
#include "owner_callbacks.h"
#include "window_finder.h"

namespace {

// The expected 202 x 64 client area follows the size rule checked in the next test, with a dot
// size of 2 and nine digits: 2 * 9 * 11 + 4 = 202 and 2 * 30 + 4 = 64.
TEST_F(LedTest, CreationGivesTheClassSizeAndAZero) {
    HWND window = led_->GetWindowHandle();
    EXPECT_EQ(ClassName(window), "KESNUMLED");
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 202);
    EXPECT_EQ(client.bottom, 64);
    RECT frame;
    GetWindowRect(window, &frame);
    // The frame comes back in screen coordinates. Mapping its two corners into the parent's client
    // coordinates makes 10, 10 the offset inside the parent.
    MapWindowPoints(nullptr, parent_.Handle(), reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 10);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP, WS_TABSTOP);
    EXPECT_EQ(GetDlgCtrlID(window), 7);

    // The cells hold one character per digit, right-aligned and padded with spaces, so a fresh
    // nine-digit display is eight spaces and a 0. The sign is kept apart in Negative.
    EXPECT_EQ(Peek()->Cells(), "        0");
    EXPECT_EQ(Peek()->PointPos(), 0);
    EXPECT_EQ(Peek()->Negative(), 0);
    EXPECT_EQ(Peek()->KeyInput(), 1);
    EXPECT_EQ(led_->GetWindowNum(), 0.0);
    // No owner events at all.
    EXPECT_EQ(Peek()->HandlerCount(), 0u);
    // Owner code 5 is refused, so the handler count stays at zero.
    EXPECT_FALSE(led_->AddOwnerHandler(5, OwnerCallbackA, 1));
}

// Out-of-range sizes are clamped rather than refused. A dot size below 1 becomes 1, and a digit
// count below 1 becomes 1 or above 9 becomes 9. For example {2, 10} keeps 2 and 9, giving a client
// area of 202 x 64.
TEST_F(LedTest, DigitCountAndDotSizeStayInRange) {
    struct Case {
        int dotSize, digits;
        int keptDot, keptDigits;
    };
    const Case cases[] = {
        {1, 1, 1, 1}, {3, 4, 3, 4}, {0, 5, 1, 5}, {-2, 5, 1, 5}, {2, 0, 2, 1}, {2, -3, 2, 1}, {2, 10, 2, 9}, {1, 40, 1, 9},
    };
    for (const Case& c : cases) {
        // Each display made here is destroyed and deleted at the end of its row, so every row
        // starts from a new window.
        CKesNumLed* led = MakeLed(c.dotSize, c.digits);
        const LedPeek* peek = LedPeek::Of(led);
        EXPECT_EQ(peek->DotSize(), c.keptDot) << c.dotSize << "/" << c.digits;
        EXPECT_EQ(peek->DigitCount(), c.keptDigits) << c.dotSize << "/" << c.digits;
        EXPECT_EQ(peek->Cells(), std::string(c.keptDigits - 1, ' ') + "0");
        RECT client;
        GetClientRect(led->GetWindowHandle(), &client);
        EXPECT_EQ(client.right, c.keptDot * c.keptDigits * 11 + 4);
        EXPECT_EQ(client.bottom, c.keptDot * 30 + 4);
        // A full display of the widest number it holds still fits its cells.
        EXPECT_EQ(led->SetWindowNum(std::pow(10.0, c.keptDigits) - 1), 1);
        EXPECT_EQ(peek->Cells(), std::string(c.keptDigits, '9'));
        led->DestroyKesCtrl();
        delete led;
    }
}

// One row of the SetWindowNum table: the value given, the expected return (1 shown, 0 overflow),
// the expected cells, point position and sign, and the value read back.
struct ValueCase {
    double value;
    int result;
    const char* cells;  // "" for the overflow state
    int pointPos;
    int negative;
    double read;        // GetWindowNum afterwards
};

// PointPos is the index of the first cell after the point, or 0 when there is none. In "
// 314", 3 sits at index 6 and 1 at 7, so 3.14 has PointPos 7. Digits past the ninth cell are cut,
// not rounded: 2.675 is stored just below itself and shows 267499999. Overflow (ten or more
// integer digits, NaN, infinities) returns 0, empties the cells and reads back -1. It still keeps
// the sign of negative values.
TEST_F(LedTest, SetWindowNumShowsAndGetWindowNumReads) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const ValueCase cases[] = {
        {0, 1, "        0", 0, 0, 0.0},
        {3.14, 1, "      314", 7, 0, 3.14},
        {-12.5, 1, "      125", 8, 1, -12.5},
        {0.1 + 0.2, 1, "       03", 8, 0, 0.3},
        {2.675, 1, "267499999", 1, 0, 2.67499999},
        {99999.99999, 1, "999999999", 5, 0, 99999.9999},
        {123456789, 1, "123456789", 0, 0, 123456789.0},
        {-123456789, 1, "123456789", 0, 1, -123456789.0},
        {0.000000000001, 1, "        0", 0, 0, 0.0},
        {-0.5, 1, "       05", 8, 1, -0.5},
        {0.125, 1, "     0125", 6, 0, 0.125},
        {7, 1, "        7", 0, 0, 7.0},
        {100, 1, "      100", 0, 0, 100.0},
        {999999999.75, 1, "999999999", 0, 0, 999999999.0},  // the fraction is cut whole
        {1234567890, 0, "", 0, 0, -1.0},
        {4294967301.0, 0, "", 0, 0, -1.0},
        {1000000000, 0, "", 0, 0, -1.0},  // ten integer digits
        {-1e300, 0, "", 0, 1, -1.0},
        {1e300, 0, "", 0, 0, -1.0},
        {nan, 0, "", 0, 0, -1.0},
        {infinity, 0, "", 0, 0, -1.0},
        {-infinity, 0, "", 0, 1, -1.0},
    };
    for (const ValueCase& c : cases) {
        // Start each row from a display that shows something else.
        led_->SetWindowNum(42.5);
        EXPECT_EQ(led_->SetWindowNum(c.value), c.result) << c.value;
        EXPECT_EQ(Peek()->Cells(), c.cells) << c.value;
        EXPECT_EQ(Peek()->PointPos(), c.pointPos) << c.value;
        EXPECT_EQ(Peek()->Negative(), c.negative) << c.value;
        // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so 0.1 + 0.2 read back matches
        // 0.3.
        EXPECT_DOUBLE_EQ(led_->GetWindowNum(), c.read) << c.value;
    }
}

// The overflow state lasts only until the next value that fits. 8.5 then shows normally and reads
// back exactly.
TEST_F(LedTest, OverflowEndsWithTheNextValue) {
    EXPECT_EQ(led_->SetWindowNum(1e12), 0);
    EXPECT_EQ(led_->GetWindowNum(), -1.0);
    EXPECT_EQ(led_->SetWindowNum(8.5), 1);
    EXPECT_EQ(Peek()->Cells(), "       85");
    EXPECT_EQ(led_->GetWindowNum(), 8.5);
}

// Text is refused: the window text stays empty and the value stays 0.
TEST_F(LedTest, TheDisplayCannotBeSetFromText) {
    EXPECT_FALSE(led_->SetWindowTextA("123"));
    char text[16] = {};
    GetWindowTextA(led_->GetWindowHandle(), text, sizeof(text));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(led_->GetWindowNum(), 0.0);
}

// One key-editing row: a name for failures, the value shown first, the keys fed to ProcessKey, and
// the expected cells, point position, sign and value.
struct KeyCase {
    const char* name;
    double start;             // shown first with SetWindowNum
    std::vector<UINT> keys;
    const char* cells;
    int pointPos;
    int negative;
    double read;
};

// Digits are appended on the right. A point typed with no digit after it is pending, with PointPos
// 9, one past the last cell. Tracing "3.14" with three backspaces gives 3.1, then 3 with the point
// pending, then 0. A full display keeps its digits and accepts only the pending point. In the
// overflow state digits are dropped, while Backspace and Delete clear to a positive 0.
TEST_F(LedTest, KeysEditTheNumber) {
    const UINT point = VK_DECIMAL;
    const KeyCase cases[] = {
        {"1 2 . 5", 0, {'1', '2', point, '5'}, "      125", 8, 0, 12.5},
        {". alone shows no point", 0, {point}, "        0", 9, 0, 0.0},
        {". 5 on zero", 0, {point, '5'}, "       05", 8, 0, 0.5},
        {"a second point changes nothing", 0, {'1', point, '2', point, '3'}, "      123", 7, 0, 1.23},
        {"ten digits keep nine", 0, {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}, "123456789", 0, 0, 123456789.0},
        {"- 7", 0, {VK_SUBTRACT, '7'}, "        7", 0, 1, -7.0},
        {"+ after -", 0, {'4', VK_SUBTRACT, VK_ADD}, "        4", 0, 0, 4.0},
        {"0 on zero stays 0", 0, {'0', '0'}, "        0", 0, 0, 0.0},
        {"numeric pad", 0, {VK_NUMPAD3, VK_DECIMAL, VK_NUMPAD0, VK_NUMPAD9}, "      309", 7, 0, 3.09},
        {"3.14 BS", 0, {'3', point, '1', '4', VK_BACK}, "       31", 8, 0, 3.1},
        {"3.14 BS BS: the point is pending", 0, {'3', point, '1', '4', VK_BACK, VK_BACK}, "        3", 9, 0, 3.0},
        {"3.14 BS BS BS", 0, {'3', point, '1', '4', VK_BACK, VK_BACK, VK_BACK}, "        0", 0, 0, 0.0},
        {"BS to nothing clears the sign", 0, {VK_SUBTRACT, '5', VK_BACK}, "        0", 0, 0, 0.0},
        {"BS keeps the integer digits", 0, {'5', '6', '7', VK_BACK}, "       56", 0, 0, 56.0},
        {"Delete clears to a positive 0", -3.5, {VK_DELETE}, "        0", 0, 0, 0.0},
        {"digits after a shown value", 2.5, {'1'}, "      251", 7, 0, 2.51},
        {"other keys do nothing", 6, {VK_F1, 'A', VK_LEFT, VK_RETURN, VK_MULTIPLY}, "        6", 0, 0, 6.0},
        {"digits into a full display are dropped", 123456789, {'1', point, '2'}, "123456789", 9, 0, 123456789.0},
        {"digits in the overflow state are dropped", 1e10, {'1', '2'}, "", 0, 0, -1.0},
        {"BS in the overflow state clears like Delete", -1e10, {VK_BACK}, "        0", 0, 0, 0.0},
        {"Delete ends the overflow state", 1e10, {VK_DELETE, '4'}, "        4", 0, 0, 4.0},
    };
    for (const KeyCase& c : cases) {
        // SetWindowNum with the row's start value replaces the number, sign and point the previous
        // row left behind.
        led_->SetWindowNum(c.start);
        // ProcessKey is called directly, without window messages. The later test shows this path
        // works even while key input is switched off.
        for (UINT key : c.keys) led_->ProcessKey(key);
        EXPECT_EQ(Peek()->Cells(), c.cells) << c.name;
        EXPECT_EQ(Peek()->PointPos(), c.pointPos) << c.name;
        EXPECT_EQ(Peek()->Negative(), c.negative) << c.name;
        EXPECT_DOUBLE_EQ(led_->GetWindowNum(), c.read) << c.name;
    }
}

// Key-down messages posted to the focused window edit the value only while key input is on. A
// direct ProcessKey call still works while it is off.
TEST_F(LedTest, KeyPressesReachTheDisplayUnlessSwitchedOff) {
    HWND window = led_->GetWindowHandle();
    led_->SetFocus();
    PumpMessages(0);
    ASSERT_EQ(GetFocus(), window);

    // An lParam of 1 is a repeat count of one. Pumping after each post makes each key take effect
    // before the next check.
    auto press = [&](UINT key) {
        PostMessageA(window, WM_KEYDOWN, key, 1);
        PumpMessages(0);
    };
    press('4');
    press('2');
    EXPECT_EQ(led_->GetWindowNum(), 42.0);

    led_->EnableKeyInput(FALSE);
    EXPECT_EQ(Peek()->KeyInput(), 0);
    press('7');
    press(VK_BACK);
    EXPECT_EQ(led_->GetWindowNum(), 42.0);
    // 42 followed by 7 gives 427, showing that the switch only gates the window's key messages.
    led_->ProcessKey('7');
    EXPECT_EQ(led_->GetWindowNum(), 427.0);

    led_->EnableKeyInput(TRUE);
    press(VK_DELETE);
    EXPECT_EQ(led_->GetWindowNum(), 0.0);
}

// Both the left and the right button take the focus from the parent.
TEST_F(LedTest, ClickTakesTheFocus) {
    HWND window = led_->GetWindowHandle();
    parent_.Focus();
    PumpMessages(0);
    ASSERT_NE(GetFocus(), window);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages(0);
    EXPECT_EQ(GetFocus(), window);

    parent_.Focus();
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    PumpMessages(0);
    EXPECT_EQ(GetFocus(), window);
}

// Inside a dialog the dialog manager hands the display its digits and arrows
// instead of moving the focus.
TEST_F(LedTest, ArrowsStayWithTheDisplayInADialog) {
    // The dialog code must ask for arrows and characters, or IsDialogMessageA would use them
    // itself.
    HWND window = led_->GetWindowHandle();
    LRESULT code = SendMessageA(window, WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(code & DLGC_WANTARROWS, DLGC_WANTARROWS);
    EXPECT_EQ(code & DLGC_WANTCHARS, DLGC_WANTCHARS);

    // A second tab stop the arrows would otherwise move to.
    HWND other = CreateWindowExA(0, "BUTTON", "next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 100, 60, 20,
                                 parent_.Handle(), reinterpret_cast<HMENU>(8), GetModuleHandleA(nullptr), nullptr);
    // WS_EX_CONTROLPARENT and the extra tab stop give IsDialogMessageA somewhere to move the
    // focus, so keeping it on the display is a real check.
    SetWindowLongA(parent_.Handle(), GWL_EXSTYLE, GetWindowLongA(parent_.Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    led_->SetFocus();
    PumpMessages(0);
    ASSERT_EQ(GetFocus(), window);
    // The hand-built messages go through IsDialogMessageA the way a dialog loop would, and are
    // dispatched only if it does not take them. The value ends at 6, so the right arrow neither
    // moved the focus nor changed the number.
    MSG message = {window, WM_KEYDOWN, VK_RIGHT, 1, 0, {0, 0}};
    if (!IsDialogMessageA(parent_.Handle(), &message)) DispatchMessageA(&message);
    MSG digit = {window, WM_KEYDOWN, '6', 1, 0, {0, 0}};
    if (!IsDialogMessageA(parent_.Handle(), &digit)) DispatchMessageA(&digit);
    PumpMessages(0);
    EXPECT_EQ(GetFocus(), window);
    EXPECT_EQ(led_->GetWindowNum(), 6.0);
    // The button belongs to this test and not to the fixture, so it is destroyed here.
    DestroyWindow(other);
}

}  // namespace
