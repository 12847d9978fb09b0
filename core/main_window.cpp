#include "core/main_window.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "core/about_box.h"
#include "core/tool_loading.h"
#include "dialogs/holiday_settings_dialog.h"
#include <kestro/kes_button.h>
#include "resources/resource_ids.h"

MainWindow::MainWindow(const char* userName, ToolHostOptions options)
    : Dialog(IDD_MAIN_WINDOW),
      icon_(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      smallIcon_(static_cast<HICON>(
          LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 16, 16, 0))),
      host_(new ToolHost(userName, std::move(options))),
      actions_(&RealSystemActions()) {
    host_->SetSlotCounts(kToolSlots, kLauncherSlots);
}

MainWindow::~MainWindow() {
    // Both use the ToolHost to the end (the accessories save their keys).
    searchWindow_.DestroyWindow();
    searchWindow_.StopAndWait();
    accessories_.reset();
    DeleteToolHost();
    if (smallIcon_) DestroyIcon(smallIcon_);
}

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
    SetWindowLongA(hwnd, GWL_STYLE, style | WS_MINIMIZEBOX | WS_SYSMENU);
    SetUpSystemMenu();
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    style = GetWindowLongA(hwnd, GWL_STYLE);
    style = (style & ~(WS_DLGFRAME | WS_THICKFRAME | DS_MODALFRAME)) | WS_BORDER;
    SetWindowLongA(hwnd, GWL_STYLE, style);
    LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
    SetWindowLongA(hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_DLGMODALFRAME);
    SetWindowPos(hwnd, nullptr, 0, 0, kLauncherSize.cx, kLauncherSize.cy, SWP_NOZORDER | SWP_FRAMECHANGED);
    SetWindowTextA(hwnd, kMainWindowTitle);

    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
    SendMessageA(tooltip_, TTM_SETDELAYTIME, TTDT_INITIAL, 1000);
    filter_ = MessageFilterRegistration(hwnd, [this](MSG& message) { return FilterMessage(message); });

    skin_ = std::make_unique<LauncherSkin>(settings_.skin, GetModuleHandleA(nullptr));
    CreateButtons();

    // The panel lies under the launcher buttons: clipped by them, it cannot
    // paint over their icons when it is repainted after them (whenever the
    // launcher is repainted as a whole: shown again, a new skin).
    HWND panel = GetDlgItem(IDC_LAUNCHER_PANEL);
    SetWindowLongA(panel, GWL_STYLE, GetWindowLongA(panel, GWL_STYLE) | WS_CLIPSIBLINGS);
    MoveWindow(panel, 59, 8, 149, 32, FALSE);
    for (int n = 1; n <= 5; ++n)
        MoveWindow(GetDlgItem(IDC_LAUNCHER_FIRST + n - 1), 67 + 28 * (n - 1), 12, 24, 24, FALSE);
    RefreshLauncherButtons();

    tray_ = std::make_unique<TrayIcon>(hwnd, kTrayIconId, HM_TRAYICON, smallIcon_ ? smallIcon_ : icon_);
    taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");

    accessories_ = std::make_unique<AccessoryManager>(hwnd, host_);
    accessories_->InitAccessories();

    host_->Stack().Clear();
    SetTimer(hwnd, kHideTimer, kHideAfterStartMs, nullptr);
    return TRUE;
}

void MainWindow::SetUpSystemMenu() {
    HWND hwnd = GetSafeHwnd();
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) return;
    char text[256] = "";
    if (!LoadStringA(GetModuleHandleA(nullptr), IDS_ABOUTBOX, text, sizeof text) || !text[0]) return;
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kAboutCommand, text);
    DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
    DrawMenuBar(hwnd);
}

void MainWindow::Paint() {
    HWND hwnd = GetSafeHwnd();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client;
    GetClientRect(hwnd, &client);
    if (IsIconic(hwnd)) {
        int x = (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
        int y = (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
        DrawIcon(dc, x, y, icon_);
    } else if (skin_) {
        skin_->Paint(dc, client);
    }
    EndPaint(hwnd, &paint);
}

// Enter never reaches the dialog manager (it would end the dialog); mouse
// messages go to the tooltip control first so that it sees the pointer.
bool MainWindow::FilterMessage(MSG& message) {
    if (IsKeyboardMessage(message.message) && message.wParam == VK_RETURN) return true;
    bool relayed = message.message >= WM_MOUSEMOVE && message.message <= WM_MBUTTONUP &&
                   message.message != WM_LBUTTONDBLCLK && message.message != WM_RBUTTONDBLCLK;
    if (relayed && tooltip_) SendMessageA(tooltip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
    return false;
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
    INT_PTR answer = Nested([&] { return RunHolidaySettingsDialog(GetSafeHwnd(), host_->Holidays()); });
    if (answer != IDOK || !host_) return;
    RefreshAccessories();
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

bool MainWindow::OnCommand(WPARAM wParam, LPARAM) {
    int id = LOWORD(wParam);
    // Commands 7 to 12: launcher buttons 1 to 6 (the sixth never shows, but
    // its command still opens "AppPath06").
    if (HIWORD(wParam) != BN_CLICKED || id < IDC_LAUNCHER_FIRST || id > IDC_LAUNCHER_LAST || !host_) return false;
    RunLauncherCommand(id - IDC_LAUNCHER_FIRST + 1);
    return true;
}

bool MainWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
    // Tools post to the launcher until they are gone; after the session
    // ended the host is gone too.
    bool toolMessage = message >= HM_RESTORETOOLS && message <= HM_HOLIDAYSETTINGS;
    if (toolMessage && !host_) {
        *result = 0;
        return true;
    }
    switch (message) {
    case HM_TRAYICON:
        OnTrayIcon(wParam, lParam);
        *result = 0;
        return true;
    case HM_RESTORETOOLS:
        RestoreTools(wParam);
        *result = 0;
        return true;
    case HM_ADDRELEASENOTE:
        AboutDialog::AddReleaseNote(wParam);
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
    case HM_ACCESSORYSETTINGS:
        Nested([&] { RunAccessorySettings(); });
        *result = 0;
        return true;
    case HM_HOLIDAYSETTINGS:
        EditHolidays();
        *result = 0;
        return true;
    case WM_PAINT:
        Paint();
        *result = TRUE;
        return true;
    case WM_CTLCOLORSTATIC:
        if (skin_ && reinterpret_cast<HWND>(lParam) == GetDlgItem(IDC_LAUNCHER_PANEL)) {
            *result = reinterpret_cast<INT_PTR>(skin_->PanelBrush());
            return true;
        }
        return false;
    case WM_QUERYDRAGICON:
        *result = reinterpret_cast<INT_PTR>(icon_);
        return true;
    case WM_TIMER:
        if (wParam == kHideTimer) {
            KillTimer(GetSafeHwnd(), kHideTimer);
            PostMessageA(GetSafeHwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        return false;
    case WM_SYSCOMMAND: {
        UINT command = static_cast<UINT>(wParam) & 0xFFF0;
        // The screen saver and the monitor's power go their usual way.
        if (command == SC_SCREENSAVE || command == SC_MONITORPOWER) return false;
        OnSysCommand(command);
        *result = TRUE;
        return true;
    }
    case WM_RBUTTONDOWN: {
        POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(GetSafeHwnd(), &at);
        PostMessageA(GetSafeHwnd(), kPopupSystemMenu, 0, MAKELPARAM(at.x, at.y));
        return false;
    }
    case kPopupSystemMenu:
        // The system menu runs a modal loop of its own. Answered as handled:
        // otherwise the dialog manager passes the message on and opens the
        // menu a second time, whose loop would run the chosen command (a
        // quit, the about box) and keep running after it.
        Nested([&] { DefWindowProcA(GetSafeHwnd(), message, wParam, lParam); });
        *result = TRUE;
        return true;
    case WM_CLOSE:
        OnClose();
        *result = TRUE;
        return true;
    case WM_QUERYENDSESSION:
        SetWindowLongPtrA(GetSafeHwnd(), DWLP_MSGRESULT, TRUE);
        *result = TRUE;
        return true;
    case WM_ENDSESSION:
        if (wParam) OnSessionEnd();
        *result = 0;
        return true;
    case WM_DESTROY:
        OnDestroy();
        return false;
    default:
        if (taskbarCreated_ && message == taskbarCreated_) {
            // The shell restarted and forgot the icon.
            if (!tray_->AddAgain() && visibility_ == Visibility::kMinimised) {
                visibility_ = Visibility::kNone;
                Restore();
                ShowWindow(GetSafeHwnd(), SW_SHOW);
            }
            return false;
        }
        return false;
    }
}
