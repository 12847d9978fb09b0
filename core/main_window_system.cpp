// The launcher's life beside the notification area: hiding and coming back,
// the system menu's commands, the icon's clicks, the two system buttons, and
// quitting in order with everything saved.
#include "core/main_window.h"
#include "core/tool_loading.h"
#include <kestro/kes_button.h>
#include "platform/message_box.h"

void MainWindow::OnSysCommand(UINT command) {
    switch (command) {
    case kAboutCommand:
        Nested([&] { OpenAboutBox(); });
        break;
    case SC_CLOSE:
        PostMessageA(GetSafeHwnd(), WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        Minimise();
        break;
    case SC_RESTORE:
        Restore();
        break;
    default:
        break;  // move, size, the keyboard menu and the rest: ignored
    }
}

void MainWindow::Minimise() {
    // After the session's end nothing is shown or added any more.
    if (visibility_ == Visibility::kMinimised || !host_) return;
    visibility_ = Visibility::kMinimised;
    HideAccessories();
    if (settings_.noTray) return;
    HWND hwnd = GetSafeHwnd();
    if (!tray_ || !tray_->Add()) {
        // Hidden without an icon there would be no way back: stay in sight,
        // and try again at the next hide.
        visibility_ = Visibility::kRestored;
        ShowWindow(hwnd, SW_SHOWNA);
        return;
    }
    host_->Stack().SetLocked(true);
    ShowWindow(hwnd, SW_HIDE);
}

void MainWindow::Restore() {
    HWND hwnd = GetSafeHwnd();
    SetForegroundWindow(hwnd);
    if (visibility_ == Visibility::kRestored) return;
    visibility_ = Visibility::kRestored;
    MoveToCorner();
    if (host_) host_->Stack().SetLocked(false);
}

void MainWindow::MoveToCorner() {
    RECT work = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(GetSafeHwnd(), nullptr, work.right - (kLauncherSize.cx + 1), work.bottom - (kLauncherSize.cy + 1),
                 kLauncherSize.cx, kLauncherSize.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::OnTrayIcon(WPARAM id, LPARAM mouseMessage) {
    if (id != kTrayIconId) return;
    HWND hwnd = GetSafeHwnd();
    switch (static_cast<UINT>(mouseMessage)) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MoveToCorner();
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);  // a hidden window cannot take the foreground before
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        // The menu closes properly only when its owner is in front.
        SetForegroundWindow(hwnd);
        POINT at = {};
        GetCursorPos(&at);
        SendMessageA(hwnd, kPopupSystemMenu, 0, MAKELPARAM(at.x, at.y));
        break;
    }
    default:
        break;
    }
}

void MainWindow::LeaveWindows() {
    HWND hwnd = GetSafeHwnd();
    if (actions_->LeaveWindows(settings_.powerOff)) {
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return;
    }
    Nested([&] { ShowMessage(hwnd, "権限がないため、Windowsを終了できません。", MB_OK | MB_ICONERROR); });
}

void MainWindow::StartScreenSaver() {
    PostMessageA(GetSafeHwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    actions_->StartScreenSaver();
}

void MainWindow::OnClose() {
    if (quitting_) return;  // a second close while the quit runs
    if (nestedLoops_ > 0) {
        // A message box or dialog of this thread is open: quit once it ended.
        closePending_ = true;
        return;
    }
    if (sessionEnded_) {
        EndDialog(IDOK);
        return;
    }
    quitting_ = true;
    // A tool still inside its search keeps its library: the process ends
    // with the tools loaded rather than freeing code that runs.
    bool searchEnded = StopSearchAndWait();
    SaveEarly();
    if (searchEnded && !UnloadAllTools(*this)) {
        quitting_ = false;
        return;
    }
    DeleteAccessories();
    EndDialog(IDOK);
}

// The account's entry and the window stack reach the disk before any tool
// code runs at quit; they are written again at the end.
void MainWindow::SaveEarly() {
    SaveWindowStack(*host_);
    host_->SaveEntry();
}

// Windows ends the session (a log-off or shut-down, ours or another's): the
// process ends soon after this, so everything is saved now and the tools are
// shut down whether busy or not.
void MainWindow::OnSessionEnd() {
    if (sessionEnded_ || !host_) return;
    sessionEnded_ = true;
    quitting_ = true;
    KillTimer(GetSafeHwnd(), kHideTimer);
    bool searchEnded = StopSearchAndWait();
    SaveEarly();
    if (searchEnded) UnloadEveryTool(*this);
    DeleteAccessories();
    SaveWindowStack(*host_);
    if (tray_) tray_->Remove();
    DeleteToolHost();
    quitting_ = false;  // the close that follows only ends the loop
}

void MainWindow::OnDestroy() {
    HWND hwnd = GetSafeHwnd();
    KillTimer(hwnd, kHideTimer);
    // Both use the ToolHost, which goes below; after a quit they are gone
    // already, but a window destroyed without one (its owner or the program
    // ending it) still saves their state while the ToolHost exists.
    StopSearchAndWait();
    DeleteAccessories();
    if (host_) SaveWindowStack(*host_);
    tray_.reset();
    filter_.Reset();
    for (CKesButton*& button : buttons_) {
        if (!button) continue;
        button->DestroyKesCtrl();
        delete button;
        button = nullptr;
    }
    for (HBITMAP picture : pictograms_) DeleteObject(picture);
    pictograms_.clear();
    for (HICON& icon : launcherIcons_) {
        if (icon) DestroyIcon(icon);
        icon = nullptr;
    }
    skin_.reset();
    tooltip_ = nullptr;  // owned by the launcher: destroyed with it
    DeleteToolHost();
}
