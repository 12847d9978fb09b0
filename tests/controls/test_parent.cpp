#include "test_parent.h"

#include "message_pump.h"

namespace {

const char kParentClass[] = "KesTestParent";

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TestParent::TestParent() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kParentClass;
    RegisterClassA(&windowClass);
    // A popup without caption is not handed to a window manager, so Wine
    // destroys it without waiting for one.
    // Keep the real pointer away from the window, so that no real mouse move
    // mixes with the messages a test sends.
    SetCursorPos(1020, 760);
    window_ = CreateWindowExA(0, kParentClass, "controls test", WS_POPUP | WS_BORDER | WS_VISIBLE, 100, 100,
                              400, 300, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetForegroundWindow(window_);
    UpdateWindow(window_);
    Focus();
    PumpMessages(0);
}

TestParent::~TestParent() {
    if (IsWindow(window_)) DestroyWindow(window_);
    PumpMessages(0);
}

void TestParent::Focus() const {
    SetFocus(window_);
}

RECT MakeRect(int left, int top, int width, int height) {
    RECT rect = {left, top, left + width, top + height};
    return rect;
}
