/*
 * Stands in for a window object the program hands out: each RecordingWindow creates a real 100×100
 * overlapped window and stores `this` in the window's user data so that the static procedure can
 * find the object again. Messages in the range HM_TRAYICON to GM_SEARCHEND are kept. GM_SEARCHHIT
 * texts go to the hit list, and the rest go to the message list. Any other message goes to
 * DefWindowProcA.
 */
#include "recording_windows.h"

#include <cstddef>

namespace {
constexpr char kClassName[] = "SdkTestRecordingWindow";
}

RecordingWindow::RecordingWindow() {
    // The program finds the window handle at this fixed offset, so a layout change breaks the
    // build instead of the contract.
    static_assert(offsetof(WindowObject, handle) == kWindowObjectHandleOffset);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    // The result is not checked, so a later instance goes on using the class that the first one
    // registered.
    RegisterClassA(&windowClass);
    object_.handle = CreateWindowExA(0, kClassName, "recorder", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
    // Until this runs the user data is 0, so messages sent during CreateWindowExA fail the null
    // check and go to DefWindowProcA.
    SetWindowLongPtrA(object_.handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

RecordingWindow::~RecordingWindow() {
    if (object_.handle) DestroyWindow(object_.handle);
}

LRESULT CALLBACK RecordingWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message >= HM_TRAYICON && message <= GM_SEARCHEND) {
        if (message == GM_SEARCHHIT) {
            self->hits_.push_back(reinterpret_cast<const char*>(wParam));
            // This uses >= rather than ==, so every hit after the limit sets the flag again, and a
            // limit of 0 stops at the first hit.
            if (self->stopJob_ && self->hits_.size() >= self->stopAfter_) self->stopJob_->stop = 1;
        } else {
            self->messages_.push_back({message, wParam});
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
