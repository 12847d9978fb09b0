/*
 * Registers a window class in the tool's own library, creates a hidden top-level window that
 * carries the MemoTool pointer, and fills its client area with a multi-line edit whose id is
 * kEditId. The window procedure sends each change of the edit's text to TextChanged and asks
 * WindowClosing before destroying the window. MemoWindowText reads the edit back.
 * ReleaseMemoWindowClass unregisters the class, and the next RegisterMemoWindowClass then
 * registers it again.
 */
#include "memo_window.h"

#include "memo_tool.h"

namespace {

constexpr char kClassName[] = "AlmanookMemoTemplateWindow";
constexpr int kEditId = 100;

// The pointer is stored at WM_NCCREATE. Only WM_COMMAND and WM_CLOSE read it, and both come after
// that.
MemoTool* ToolOf(HWND window) { return reinterpret_cast<MemoTool*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

LRESULT CALLBACK MemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // lpCreateParams is the &tool passed to CreateWindowExA. The break lets DefWindowProcA
        // answer TRUE, because a WM_NCCREATE that returns 0 stops the window from being created.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_SIZE:
        // LOWORD and HIWORD of lParam are the new client width and height, so the edit always
        // covers the client area.
        MoveWindow(GetDlgItem(window, kEditId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(window, kEditId));
        return 0;
    case WM_COMMAND:
        // The whole text is sent on every EN_CHANGE, so a search running on another thread sees
        // what is typed without waiting for a save.
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE) ToolOf(window)->TextChanged(MemoWindowText(window));
        return 0;
    case WM_CLOSE:
        // The user closes the window while the tool keeps running: save now.
        if (ToolOf(window)->WindowClosing(window)) DestroyWindow(window);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterMemoWindowClass() {
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    // A class left registered by an earlier window in this library is reused as it is.
    if (GetClassInfoExA(MemoLibrary(), kClassName, &existing)) return true;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &MemoWindowProc;
    windowClass.hInstance = MemoLibrary();
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    // ERROR_CLASS_ALREADY_EXISTS counts as success, because the class is then usable all the same.
    return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

HINSTANCE MemoLibrary() {
    HMODULE module = nullptr;
    // FROM_ADDRESS finds the module that contains this function, which is the tool's library and
    // not the program. UNCHANGED_REFCOUNT means no FreeLibrary call is owed.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&MemoLibrary), &module);
    return module;
}

HWND CreateMemoWindow(MemoTool& tool, const char* title, int x, int y, const std::string& text) {
    if (!RegisterMemoWindowClass()) return nullptr;
    // WS_VISIBLE is not set, so the window starts hidden. &tool reaches WM_NCCREATE as
    // lpCreateParams.
    HWND window = CreateWindowExA(0, kClassName, title, WS_OVERLAPPEDWINDOW, x, y, 320, 240, nullptr, nullptr,
                                  MemoLibrary(), &tool);
    if (!window) return nullptr;
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", text.c_str(),
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                                0, 0, 0, 0, window, reinterpret_cast<HMENU>(kEditId), MemoLibrary(), nullptr);
    if (!edit) {
        // Without its edit the window cannot work, so it is destroyed and the caller gets null.
        DestroyWindow(window);
        return nullptr;
    }
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    RECT client;
    // Any earlier WM_SIZE found no edit yet, so the edit is sized here.
    GetClientRect(window, &client);
    MoveWindow(edit, 0, 0, client.right, client.bottom, FALSE);
    return window;
}

std::string MemoWindowText(HWND window) {
    HWND edit = GetDlgItem(window, kEditId);
    int length = GetWindowTextLengthA(edit);
    // The buffer has one extra byte for the terminator. GetWindowTextA returns the count without
    // that byte, so for "ab" the buffer holds 3 bytes and the text is cut back to 2.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(edit, text.data(), length + 1)));
    return text;
}

void ReleaseMemoWindowClass() { UnregisterClassA(kClassName, MemoLibrary()); }
