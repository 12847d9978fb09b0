#include "core/main_window.h"

#include <algorithm>

#include "holidays/holiday_settings_dialog.h"
#include "resources/resource_ids.h"
#include "core/tool_loading.h"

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

    // A minimise box and a system menu, but no caption: a thin border
    // instead of the dialog and sizing frames.
    LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    style |= WS_MINIMIZEBOX | WS_SYSMENU | WS_BORDER;
    style &= ~(WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME);
    SetWindowLongA(hwnd, GWL_STYLE, style);
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_DLGMODALFRAME);
    SetWindowPos(hwnd, nullptr, 0, 0, 224, 152, SWP_NOZORDER | SWP_FRAMECHANGED);
    SetWindowTextA(hwnd, kMainWindowTitle);

    host_->Stack().Clear();
    return TRUE;
}

void MainWindow::DisableToolButton(int) {
    // The launcher's tool buttons are not built yet; nothing to disable.
}

void MainWindow::BringUpTool(ToolId id) {
    ToolObject* tool = host_->Registry().FindTool(id);
    if (!tool) return;
    if (HWND window = ToolWindowOf(tool)) {
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
    } else {
        OpenToolWindow(tool);
    }
}

void MainWindow::RestoreTools(WPARAM flag) {
    if (flag == 0) pendingRestore_.clear();
    WindowStack& stack = host_->Stack();
    stack.SetLocked(true);
    // The back first, so that the front ends on top.
    for (int position = 4; position >= 0; --position) {
        ToolId id = stack.At(static_cast<uint32_t>(position));
        if (id == kNoToolId) continue;
        if (host_->Registry().FindTool(id)) {
            if (flag == 0) pendingRestore_.push_back(id);
            BringUpTool(id);
        }
        Sleep(kRestoreStepMs);
    }
    stack.SetLocked(false);
}

void MainWindow::EditHolidays() {
    if (RunHolidaySettingsDialog(GetSafeHwnd(), host_->Holidays()) != IDOK) return;
    // The tools show holidays too: repaint every open tool window.
    for (uint32_t position = 0; position < 5; ++position) {
        ToolObject* tool = host_->Registry().FindTool(host_->GetStackEntry(position));
        if (HWND window = tool ? ToolWindowOf(tool) : nullptr) InvalidateRect(window, nullptr, TRUE);
    }
}

void MainWindow::OpenTool(ToolId id) {
    if (!pendingRestore_.empty()) {
        auto found = std::find(pendingRestore_.begin(), pendingRestore_.end(), id);
        if (found != pendingRestore_.end()) pendingRestore_.erase(found);
        return;
    }
    BringUpTool(id);
}

bool MainWindow::PrepareToQuit() { return UnloadAllTools(*this); }

bool MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR* result) {
    switch (message) {
    case HM_RESTORETOOLS:
        RestoreTools(wParam);
        *result = 0;
        return true;
    case HM_OPENTOOL:
        OpenTool(static_cast<ToolId>(wParam));
        *result = 0;
        return true;
    case HM_TOOLACTIVATED:
        host_->Stack().MoveToFront(static_cast<ToolId>(wParam));
        *result = 0;
        return true;
    case HM_TOOLCLOSED:
        host_->Stack().Remove(static_cast<ToolId>(wParam));
        *result = 0;
        return true;
    case HM_HOLIDAYSETTINGS:
        EditHolidays();
        *result = 0;
        return true;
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
