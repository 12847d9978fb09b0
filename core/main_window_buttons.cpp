// The launcher's buttons: the five tool buttons, the command and system
// buttons, the launcher buttons that start the user's programs, their
// tooltips and what a click on each does.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/tool_loading.h"
#include <kestro/kes_button.h>
#include "platform/message_box.h"
#include "resources/launcher_ids.h"
#include "resources/resource_ids.h"

namespace {

struct ButtonSpec {
    const char* name;
    RECT rect;
    int image;  // 0: none (tool buttons get their tool's)
    int mask;
    const char* tooltip;  // null: decided later
};

constexpr RECT ToolButtonRect(int n) { return {18 + 36 * (n - 1), 58, 50 + 36 * (n - 1), 90}; }

constexpr ButtonSpec kButtonSpecs[kLauncherButtonCount] = {
    {"Plugin1", ToolButtonRect(1), 0, 0, nullptr},
    {"Plugin2", ToolButtonRect(2), 0, 0, nullptr},
    {"Plugin3", ToolButtonRect(3), 0, 0, nullptr},
    {"Plugin4", ToolButtonRect(4), 0, 0, nullptr},
    {"Plugin5", ToolButtonRect(5), 0, 0, nullptr},
    {"Search", {18, 108, 50, 140}, IDB_SEARCH, IDB_SEARCH_MASK, "ﾐﾙﾈｱ検索"},
    {"Setting", {54, 108, 86, 140}, IDB_SETTING, IDB_SETTING_MASK, "ﾐﾙﾈｱ設定ﾒﾆｭｰ"},
    {"DspAcc", {90, 108, 122, 140}, IDB_DSPACC, IDB_DSPACC_MASK, "ｱｸｾｻﾘｳｨﾝﾄﾞｳ表示"},
    {"Help", {126, 108, 158, 140}, IDB_HELP, IDB_HELP_MASK, "ﾐﾙﾈｱﾍﾙﾌﾟ"},
    {"Close", {162, 108, 194, 140}, IDB_CLOSE, IDB_CLOSE_MASK, nullptr},
    {"SysBtn1", {14, 9, 36, 23}, IDB_SYSBTN1, IDB_SYSBTN1_MASK, nullptr},
    {"SysBtn2", {14, 24, 36, 38}, IDB_SYSBTN2, IDB_SYSBTN2_MASK, "ｽﾘｰﾝｾｰﾊﾞｰ"},
};

constexpr DWORD kFlatStyle = 0x8000;

HBITMAP LoadPicture(int id) {
    return static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

bool IsTool(LauncherButton which) { return which <= kPlugin5; }

}  // namespace

void MainWindow::CreateButtons() {
    HWND hwnd = GetSafeHwnd();
    for (int i = 0; i < kLauncherButtonCount; ++i) {
        const ButtonSpec& spec = kButtonSpecs[i];
        RECT rect = spec.rect;
        CKesButton* button = CKesButton::NewKesCtrl(hwnd, spec.name, &rect, 0);
        buttons_[i] = button;
        bindings_[i] = {this, static_cast<LauncherButton>(i)};
        button->AddOwnerHandler(OE_LCLICK, &MainWindow::OnButtonClick, reinterpret_cast<LONG_PTR>(&bindings_[i]));
        button->SetWindowStyle(kFlatStyle, 0);
        if (spec.image) {
            HBITMAP image = LoadPicture(spec.image);
            HBITMAP mask = LoadPicture(spec.mask);
            pictograms_.push_back(image);
            pictograms_.push_back(mask);
            button->SetButtonImage(image, mask);
        }
        if (spec.tooltip) SetTooltip(button->GetWindowHandle(), spec.tooltip);
    }
    ApplySkinToButtons();
    SetChoiceTooltips();
    RefreshToolButtons();
}

void MainWindow::ApplySkinToButtons() {
    for (int i = 0; i < kLauncherButtonCount; ++i) {
        HBITMAP background = skin_->ButtonBackground();
        if (i == kSysBtn1) background = skin_->SysBtn1Background();
        if (i == kSysBtn2) background = skin_->SysBtn2Background();
        buttons_[i]->SetBitmap(background);
    }
}

// The two tooltips that depend on a setting read it from the file at the
// moment they are set.
void MainWindow::SetChoiceTooltips() {
    auto flag = [this](const char* key) {
        char value[260] = "";
        host_->ReadIni(kSectionMain, key, value);
        return LeadingNumber(value) != 0;
    };
    SetTooltip(buttons_[kCloseButton]->GetWindowHandle(), flag("CloseBtnEnd") ? "ﾐﾙﾈｱ終了" : "ﾐﾙﾈｱ最小化");
    SetTooltip(buttons_[kSysBtn1]->GetWindowHandle(), flag("FixedWindow") ? "Windows終了" : "Windowsﾛｸﾞｵﾌ");
}

void MainWindow::SetTooltip(HWND control, const char* text) {
    if (!tooltip_ || !control) return;
    RemoveTooltip(control);
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetSafeHwnd();
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = const_cast<char*>(text ? text : "");
    SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void MainWindow::RemoveTooltip(HWND control) {
    if (!tooltip_ || !control) return;
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = TTF_IDISHWND;
    info.hwnd = GetSafeHwnd();
    info.uId = reinterpret_cast<UINT_PTR>(control);
    SendMessageA(tooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void MainWindow::RefreshToolButtons() {
    for (int slot = 0; slot < kToolSlots; ++slot) {
        CKesButton* button = buttons_[slot];
        if (!button) continue;
        HWND control = button->GetWindowHandle();
        ToolObject* tool = host_->Registry().FindTool(settings_.toolIds[slot]);
        button->RelButtonImage();
        if (tool) {
            button->SetWindowTextA(kButtonSpecs[slot].name);
            button->SetButtonImage(ToolFields(tool)->buttonImage, ToolFields(tool)->buttonMask);
            SetTooltip(control, GetToolName(tool));
            button->EnableWindow(TRUE);
        } else {
            button->SetWindowTextA("-");
            RemoveTooltip(control);
            button->EnableWindow(FALSE);
        }
        InvalidateRect(control, nullptr, FALSE);
    }
}

void MainWindow::ReleaseToolPictures(ToolId id) {
    for (int slot = 0; slot < kToolSlots; ++slot) {
        if (settings_.toolIds[slot] != id || !buttons_[slot]) continue;
        buttons_[slot]->RelButtonImage();
        InvalidateRect(buttons_[slot]->GetWindowHandle(), nullptr, FALSE);
    }
}

void MainWindow::DisableToolButton(int slot) {
    if (slot >= 0 && slot < kToolSlots && buttons_[slot]) buttons_[slot]->EnableWindow(FALSE);
}

void MainWindow::RefreshLauncherButtons() {
    for (int n = 1; n <= 5; ++n) {
        HWND control = GetDlgItem(IDC_LAUNCHER_FIRST + n - 1);
        if (!control) continue;
        char key[16];
        std::snprintf(key, sizeof key, "AppPath0%d", n);
        char path[260] = "";
        host_->ReadIni(kSectionMain, key, path);
        HICON icon = nullptr;
        SHFILEINFOA info = {};
        // Only the answer counts: the record may hold a stray handle when
        // the shell found nothing.
        if (path[0] &&
            SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON | SHGFI_DISPLAYNAME) != 0)
            icon = info.hIcon;
        EnableWindow(control, icon != nullptr);
        SendMessageA(control, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        if (icon)
            SetTooltip(control, info.szDisplayName);
        else
            RemoveTooltip(control);
        if (launcherIcons_[n - 1]) DestroyIcon(launcherIcons_[n - 1]);
        launcherIcons_[n - 1] = icon;
    }
}

LONG MainWindow::OnButtonClick(LONG_PTR binding) {
    auto* target = reinterpret_cast<ButtonBinding*>(binding);
    target->window->Clicked(target->which);
    return 0;
}

void MainWindow::Clicked(LauncherButton which) {
    if (!host_) return;
    HWND hwnd = GetSafeHwnd();
    if (IsTool(which)) {
        BringUpTool(settings_.toolIds[which]);
        SetTimer(hwnd, kHideTimer, kHideAfterUseMs, nullptr);
        return;
    }
    switch (which) {
    case kSearchButton:
        OpenSearchWindow();
        break;
    case kSettingButton:
        // The main settings dialog has no owner, so the launcher stays usable
        // meanwhile; a second run inside the first would reload the tools
        // under it.
        if (settingsOpen_) break;
        settingsOpen_ = true;
        if (Nested([&] { return RunSettingsMenu(); }) == 1) ApplyConfirmedSettings();
        settingsOpen_ = false;
        break;
    case kDspAccButton:
        ShowAccessoryWindow();
        break;
    case kHelpButton:
        OpenHelp();
        break;
    case kCloseButton:
        if (settings_.closeQuits) {
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
        } else {
            // Without an icon there would be no way back to a hidden launcher.
            if (!settings_.noTray) ShowWindow(hwnd, SW_HIDE);
            PostMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        break;
    case kSysBtn1:
        LeaveWindows();
        break;
    case kSysBtn2:
        StartScreenSaver();
        break;
    default:
        break;
    }
}

void MainWindow::RunLauncherCommand(int number) {
    char key[16];
    std::snprintf(key, sizeof key, "AppPath0%d", number);
    char path[260] = "";
    host_->ReadIni(kSectionMain, key, path);
    if (!path[0]) return;
    HWND hwnd = GetSafeHwnd();
    if (actions_->OpenWithShell(hwnd, nullptr, path, SW_SHOWNOACTIVATE) <= 32) {
        Nested([&] {
            ShowMessage(hwnd, "登録されたファイルは起動できません！\n設定を確認して下さい。", MB_OK | MB_ICONEXCLAMATION,
                        "");
        });
    }
    SetTimer(hwnd, kHideTimer, kHideAfterUseMs, nullptr);
}

void MainWindow::OpenHelp() {
    HWND hwnd = GetSafeHwnd();
    PostMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    const AnsiString address = HelpAddress(host_->ProgramFolderPath());
    if (actions_->OpenWithShell(hwnd, "open", address.c_str(), SW_SHOWNORMAL) > 32) return;
    // Nothing opened: without a word the user would only see the launcher go.
    const AnsiString text = "ヘルプを開けませんでした。\n" + address;
    Nested([&] { ShowMessage(hwnd, text.c_str(), MB_OK | MB_ICONEXCLAMATION); });
}

// After the main settings were confirmed: the tools, the buttons and the
// skin are made anew from them.
void MainWindow::ApplyConfirmedSettings() {
    // While a tool is still inside its search its library stays loaded: the
    // new settings then take effect at the next start.
    if (StopSearchAndWait()) {
        // The reload shuts the tools down without their windows reporting
        // the close; their ToolIds leave the window stack here, so that a
        // new instance without a window is not taken for an open one. (The
        // stack was saved to the file before.) A new instance that opens a
        // window at once reports it after this.
        std::vector<ToolId> shutDown;
        for (ToolId id : settings_.toolIds)
            if (id != 255 && host_->Registry().FindTool(id)) shutDown.push_back(id);
        ReloadTools(*this);
        for (ToolId id : shutDown) host_->Stack().Remove(id);
    }
    RefreshToolButtons();
    RefreshLauncherButtons();
    SetChoiceTooltips();
    // The buttons take the new pictures before the old ones are freed.
    std::unique_ptr<LauncherSkin> previous = std::move(skin_);
    skin_ = std::make_unique<LauncherSkin>(settings_.skin, GetModuleHandleA(nullptr));
    ApplySkinToButtons();
    previous.reset();
    for (CKesButton* button : buttons_) InvalidateRect(button->GetWindowHandle(), nullptr, TRUE);
    InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
    InvalidateRect(GetDlgItem(IDC_LAUNCHER_PANEL), nullptr, TRUE);
}

AnsiString HelpAddress(const AnsiString& programFolder) {
    return ResolveHelpAddress(ALMANOOK_HELP_ADDRESS, programFolder);
}

AnsiString ResolveHelpAddress(const char* configured, const AnsiString& programFolder) {
    std::string address = configured;
    // A scheme ("https:"), a drive ("C:") or a network path stands as it is.
    if (address.find(':') != std::string::npos || address.rfind("\\\\", 0) == 0) return AnsiString(address.c_str());
    for (char& c : address)
        if (c == '/') c = '\\';
    return programFolder + AnsiString(address.c_str());
}
