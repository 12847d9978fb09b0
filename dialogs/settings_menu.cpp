/*
 * Runs the menu modally, then carries out the single request that its clicked button recorded.
 * That request opens the main settings dialog, posts an open-settings message to a slot's tool
 * window, or posts the accessory or holiday request to the launcher. Each slot button is labelled
 * from the slot's tool id in the main settings section. It is enabled only while that tool is
 * registered and sits among the first window stack positions. Close records the request and ends
 * the dialog, and Run reads it after DoModal returns.
 */
#include "dialogs/settings_menu.h"

#include "dialogs/available_plugins.h"
#include "dialogs/main_settings_dialog.h"
#include "resources/settings_ids.h"
#include "userdata/main_settings.h"
#include "userdata/settings_store.h"

namespace {
// The menu's centre is moved to this fixed point, and its size is kept.
constexpr int kCentreX = 512;
constexpr int kCentreY = 384;
// Window stack positions a slot's tool is looked for in.
constexpr uint32_t kStackPositions = 5;
}  // namespace

SettingsMenu::SettingsMenu(HWND launcher, ToolHost& host)
    : Dialog(IDD_SETTINGS_MENU, launcher), launcher_(launcher), host_(host) {}

int RunSettingsMenu(HWND launcher, ToolHost& host) { return SettingsMenu(launcher, host).Run(); }

int SettingsMenu::Run() {
    // Reset so that a menu closed without any button, or a later Run on the same object, does
    // nothing.
    request_ = Request::None;
    DoModal();
    switch (request_) {
    case Request::MainSettings:
        // This is the only path on which Run returns 1: the main settings dialog itself answered
        // 1.
        return MainSettingsDialog().Run(&host_) == 1 ? 1 : 2;
    case Request::ToolSettings:
        OpenToolSettings(requestSlot_);
        break;
    case Request::AccessorySettings:
        PostToLauncher(HM_ACCESSORYSETTINGS);
        break;
    case Request::HolidaySettings:
        PostToLauncher(HM_HOLIDAYSETTINGS);
        break;
    case Request::None:
        break;
    }
    return 2;
}

ToolId SettingsMenu::SlotToolId(int slot) const {
    // Slot 0 reads the key Plugin01 and slot 2 reads Plugin03, because the last character is the
    // slot number plus one.
    char key[] = "Plugin0?";
    key[7] = static_cast<char>('1' + slot);
    char value[kSettingsValueBuffer] = "";
    host_.ReadIni(kSectionMain, key, value);
    // An empty value means the slot has no tool; otherwise the id is the value's leading number.
    return value[0] ? LeadingNumber(value) : kNoToolId;
}

BOOL SettingsMenu::OnInitDialog() {
    Dialog::OnInitDialog();
    RECT frame;
    GetWindowRect(GetSafeHwnd(), &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(GetSafeHwnd(), nullptr, kCentreX - width / 2, kCentreY - height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (int slot = 0; slot < kToolSlots; ++slot) LabelSlotButton(slot);
    return TRUE;
}

void SettingsMenu::LabelSlotButton(int slot) {
    const int buttonId = IDC_MENU_PLUGIN_FIRST + slot;
    const ToolId id = SlotToolId(slot);
    ToolObject* tool = id != kNoToolId ? host_.Registry().FindTool(id) : nullptr;
    if (!tool) {
        SetItemText(buttonId, "ﾌﾟﾗｸﾞｲﾝ未登録");
        EnableWindow(GetDlgItem(buttonId), FALSE);
        return;
    }
    AnsiString label;
    label.Format("%sの設定", ToolDisplayName(tool).c_str());
    SetItemText(buttonId, label.c_str());
    // A tool's settings are reachable only while its window is open.
    bool windowOpen = false;
    // Only the first kStackPositions entries of the window stack are checked, so a tool further
    // down counts as having no open window.
    for (uint32_t position = 0; position < kStackPositions && !windowOpen; ++position)
        windowOpen = host_.GetStackEntry(position) == id;
    if (!windowOpen) EnableWindow(GetDlgItem(buttonId), FALSE);
}

void SettingsMenu::Close(Request request, int slot) {
    request_ = request;
    requestSlot_ = slot;
    // The request runs in Run after the modal loop has returned, not while the menu is still up.
    EndDialog(2);
}

// Enter presses no button of the menu: it closes like the close box.
void SettingsMenu::OnOK() { Close(Request::None); }

void SettingsMenu::OnCancel() { Close(Request::None); }

bool SettingsMenu::OnCommand(WPARAM wParam, LPARAM) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED) return false;
    // The slot buttons have consecutive ids, so the offset from the first one is the slot number.
    if (id >= IDC_MENU_PLUGIN_FIRST && id <= IDC_MENU_PLUGIN_LAST) {
        Close(Request::ToolSettings, id - IDC_MENU_PLUGIN_FIRST);
        return true;
    }
    switch (id) {
    case IDC_MENU_MAIN_SETTINGS: Close(Request::MainSettings); return true;
    case IDC_MENU_ACCESSORY: Close(Request::AccessorySettings); return true;
    case IDC_MENU_HOLIDAY: Close(Request::HolidaySettings); return true;
    default: return false;
    }
}

void SettingsMenu::OpenToolSettings(int slot) {
    // The slot is read from the settings again after the menu has closed, and a slot without a
    // registered tool or a live window does nothing.
    ToolObject* tool = host_.Registry().FindTool(SlotToolId(slot));
    if (!tool) return;
    HWND window = ToolWindowOf(tool);
    if (!window || !IsWindow(window)) return;
    if (ToolIsBusy(tool)) {
        // It shows a message box or its settings already: bring that forward.
        SetForegroundWindow(window);
        return;
    }
    PostMessageA(window, TM_OPENSETTINGS, 0, 0);
}

void SettingsMenu::PostToLauncher(UINT message) {
    if (launcher_ && IsWindow(launcher_)) PostMessageA(launcher_, message, 0, 0);
}
