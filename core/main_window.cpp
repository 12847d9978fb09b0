#include "main_window.h"

#include "resource_ids.h"
#include "tool_loading.h"

MainWindow::MainWindow(const char* userName, ToolHostOptions options)
    : Dialog(IDD_MAIN_WINDOW),
      icon_(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      host_(new ToolHost(userName, std::move(options))) {
    host_->SetSlotCounts(kToolSlots, kLauncherSlots);
}

MainWindow::~MainWindow() { DeleteToolHost(); }

void MainWindow::DeleteToolHost() {
    delete host_;
    host_ = nullptr;
}

void MainWindow::ReadSettings() { ReadMainSettings(host_->Settings(), &settings_); }

BOOL MainWindow::OnInitDialog() {
    Dialog::OnInitDialog();
    HWND hwnd = GetSafeHwnd();

    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    style |= WS_MINIMIZEBOX | WS_SYSMENU;
    SetWindowLongA(hwnd, GWL_STYLE, style);

    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));

    // No caption: a thin border instead of the dialog and sizing frames.
    style = GetWindowLongA(hwnd, GWL_STYLE);
    style &= ~(WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME);
    style |= WS_BORDER;
    SetWindowLongA(hwnd, GWL_STYLE, style);
    LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_DLGMODALFRAME);
    SetWindowPos(hwnd, nullptr, 0, 0, 224, 152, SWP_NOZORDER | SWP_FRAMECHANGED);
    SetWindowTextA(hwnd, kMainWindowTitle);
    return TRUE;
}

bool MainWindow::PrepareToQuit() { return UnloadAllTools(*this); }

bool MainWindow::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR* result) {
    switch (message) {
    case WM_QUERYDRAGICON:
        *result = reinterpret_cast<INT_PTR>(icon_);
        return true;
    case WM_CLOSE:
        if (PrepareToQuit()) EndDialog(IDCANCEL);
        *result = TRUE;
        return true;
    case WM_DESTROY:
        DeleteToolHost();
        return false;
    default:
        return false;
    }
}
