/*
 * Registers a window class in this library's module on first use and makes the test tool's window
 * from it. The window procedure only logs its destruction and leaves every message to the default
 * handling. ReleaseTestToolWindowClass drops the registration again.
 */
#include "tools/testtool/test_tool_window.h"

#include "tools/testtool/event_log.h"

namespace {

constexpr char kClassName[] = "AlmanookTestToolWindow";

// The module that holds this code, so the class belongs to the library rather than to the host
// program.
HINSTANCE ThisLibrary() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisLibrary), &module);
    return module;
}

LRESULT CALLBACK TestToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) LogEvent("window-destroyed");
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterWindowClass() {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    // A class still registered from an earlier call is reused as it is.
    if (GetClassInfoExA(ThisLibrary(), kClassName, &existing)) return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &TestToolWindowProc;
    windowClass.hInstance = ThisLibrary();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    // A registration made meanwhile by another thread also counts as success.
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HWND CreateTestToolWindow(const char* title) {
    if (!RegisterWindowClass()) return nullptr;
    // Without WS_VISIBLE the window starts hidden, 320 by 200 at (80, 80), with no owner.
    return CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, 80, 80, 320, 200, nullptr, nullptr,
                           ThisLibrary(), nullptr);
}

void ReleaseTestToolWindowClass() {
    // Fails while a window of the class is left; the last tool thread to end
    // succeeds.
    UnregisterClassA(kClassName, ThisLibrary());
}
