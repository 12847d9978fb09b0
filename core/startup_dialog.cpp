/*
 * Shows the splash as a topmost dialog and drives startup from a 500 ms timer. The first tick
 * shows the window; the next kills the timer, runs the login, creates the main window object
 * through CreateMainWindow, loads the tools and ends with IDOK. A cancelled login or a failed
 * creation ends it with IDCANCEL. The dialog owns the created object and deletes it when it is
 * destroyed.
 */
#include "core/startup_dialog.h"

#include "core/login_dialog.h"
#include "core/main_window.h"
#include "resources/resource_ids.h"
#include "core/tool_loading.h"
#include "core/white_background.h"

namespace {
constexpr UINT_PTR kStartupTimer = 0;
constexpr UINT kStartupPeriodMs = 500;
}  // namespace

StartupDialog::StartupDialog() : Dialog(IDD_STARTUP) {}

StartupDialog::~StartupDialog() { delete mainWindow_; }

BOOL StartupDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    // System-modal: above every other window. The template says so, but not
    // every dialog manager turns that into the topmost style.
    SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetTimer(GetSafeHwnd(), kStartupTimer, kStartupPeriodMs, nullptr);
    return TRUE;
}

bool StartupDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR* result) {
    switch (message) {
    case WM_TIMER:
        OnTimerTick();
        *result = TRUE;
        return true;
    case WM_PAINT:
        Paint();
        *result = TRUE;
        return true;
    default:
        return PaintControlsWhite(message, wParam, result);
    }
}

void StartupDialog::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(GetSafeHwnd(), &paint);
    // The bitmap is loaded on each paint and deleted at its end, so no handle outlives the paint.
    HBITMAP splash = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SPLASH), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    if (splash) {
        BITMAP size;
        GetObjectA(splash, sizeof size, &size);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, splash);
        BitBlt(dc, 1, 1, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(splash);
    }
    EndPaint(GetSafeHwnd(), &paint);
}

void StartupDialog::ShowStatus(const char* text) {
    SetItemText(IDC_STARTUP_STATUS, text);
    // The loading steps that follow keep the thread from its message loop, so the status text is
    // painted at once.
    UpdateWindow(GetSafeHwnd());
}

void StartupDialog::OnTimerTick() {
    HWND hwnd = GetSafeHwnd();
    bool wasVisible = IsWindowVisible(hwnd);
    ShowWindow(hwnd, SW_SHOW);
    if (!wasVisible) return;  // the login starts one tick after the splash shows

    // Killed before the modal login, whose own message loop would otherwise deliver further ticks
    // here and start a second login.
    KillTimer(hwnd, kStartupTimer);
    LoginDialog login(hwnd);
    if (login.DoModal() != IDOK) {
        EndDialog(IDCANCEL);
        return;
    }
    ShowStatus("ユーザー設定をロードしています。");
    mainWindow_ = CreateMainWindow(login.userName, login.password);
    if (!mainWindow_) {
        EndDialog(IDCANCEL);
        return;
    }
    ShowStatus("プラグインをロードしています。");
    LoadTools(*mainWindow_);
    EndDialog(IDOK);
}

MainWindow* CreateMainWindow(const AnsiString& userName, const AnsiString& password) {
    if (userName.IsEmpty()) return nullptr;
    MainWindow* window = new MainWindow(userName.c_str());
    // On a failed login the tool host is deleted before the object itself.
    if (!window->Host().LogIn(password.c_str())) {
        window->DeleteToolHost();
        delete window;
        return nullptr;
    }
    window->ReadSettings();
    return window;
}
