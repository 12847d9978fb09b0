#pragma once
// The launcher: the program's main window, run modally for the whole run,
// owner of the ToolHost and of the launcher's settings. It carries the five
// tool buttons, the launcher buttons, the command and the system buttons,
// hides into the notification area and quits in order.
#include <array>
#include <memory>
#include <vector>

#include "accessories/accessory_manager.h"
#include "core/launcher_skin.h"
#include "core/system_actions.h"
#include "core/tray_icon.h"
#include "dialogs/search_window.h"
#include "host/tool_host.h"
#include "platform/dialog.h"
#include "platform/message_filter.h"
#include "userdata/main_settings.h"

class CKesButton;

inline constexpr char kMainWindowTitle[] = "ミルネア Ver.6.1";

// The launcher's image buttons, in the order they are made.
enum LauncherButton {
    kPlugin1, kPlugin2, kPlugin3, kPlugin4, kPlugin5,
    kSearchButton, kSettingButton, kDspAccButton, kHelpButton, kCloseButton,
    kSysBtn1, kSysBtn2,
    kLauncherButtonCount
};

// The last minimise or restore command the launcher handled.
enum class Visibility { kNone, kMinimised, kRestored };

inline constexpr UINT_PTR kHideTimer = 1;
inline constexpr UINT kHideAfterStartMs = 100;
inline constexpr UINT kHideAfterUseMs = 500;
inline constexpr UINT kAboutCommand = 0x10;
inline constexpr UINT kPopupSystemMenu = 0x0313;
inline constexpr SIZE kLauncherSize{224, 152};

class MainWindow : public Dialog {
public:
    explicit MainWindow(const char* userName, ToolHostOptions options = {});
    ~MainWindow() override;

    ToolHost& Host() { return *host_; }
    bool HasToolHost() const { return host_ != nullptr; }
    // Deletes the ToolHost, which writes the user's "user.ini" entry.
    void DeleteToolHost();

    void ReadSettings();
    MainSettings& Settings() { return settings_; }

    // The system actions used by the buttons (the real ones unless replaced;
    // the replacement stays the caller's).
    void SetSystemActions(SystemActions* actions) { actions_ = actions; }

    // Shows the tool of that ToolId and brings it to the front, or asks it
    // to open its window; nothing when no tool is registered under it.
    void BringUpTool(ToolId id);
    // Before a tool's library is freed: every tool button showing that tool
    // forgets its pictures.
    void ReleaseToolPictures(ToolId id);
    // The tool button of slot 0 to 4 stops answering after its tool was
    // unloaded at quit.
    void DisableToolButton(int slot);
    const std::vector<ToolId>& PendingRestore() const { return pendingRestore_; }

    void RefreshToolButtons();
    void RefreshLauncherButtons();
    // After the settings menu reported confirmed main settings: reloads the
    // tools and makes the buttons, tooltips and skin anew from the file.
    void ApplyConfirmedSettings();

    // Read-only views for the program's own checks.
    CKesButton* Button(LauncherButton which) const { return buttons_[which]; }
    HWND Tooltip() const { return tooltip_; }
    Visibility CurrentVisibility() const { return visibility_; }
    const TrayIcon* Tray() const { return tray_.get(); }
    const LauncherSkin* Skin() const { return skin_.get(); }

    // Work the other windows of the program do; core/main_window_actions.cpp.
    void OpenSearchWindow();
    int RunSettingsMenu();
    void ShowAccessoryWindow();
    void OpenAboutBox();
    void RunAccessorySettings();
    void RefreshAccessories();
    void HideAccessories();
    // True when no search thread runs any more; false when a tool is still
    // inside its search, whose library must then stay loaded.
    bool StopSearchAndWait();
    void DeleteAccessories();

    AccessoryManager* Accessories() const { return accessories_.get(); }
    SearchWindow& Search() { return searchWindow_; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}      // Enter never ends the main window
    void OnCancel() override {}  // neither does Escape
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;

private:
    struct ButtonBinding {
        MainWindow* window;
        LauncherButton which;
    };

    // Start-up and painting.
    void SetUpSystemMenu();
    void CreateButtons();
    void ApplySkinToButtons();
    void Paint();
    bool FilterMessage(MSG& message);

    // Buttons and their actions.
    static LONG OnButtonClick(LONG_PTR binding);
    void Clicked(LauncherButton which);
    void SetTooltip(HWND control, const char* text);
    void RemoveTooltip(HWND control);
    void SetChoiceTooltips();
    void RunLauncherCommand(int number);
    void OpenHelp();
    // A modal loop of this thread (message box, dialog) runs inside.
    template <typename Run>
    auto Nested(Run run) -> decltype(run());

    // Hiding, the notification area, the system buttons and quitting.
    void OnSysCommand(UINT command);
    void Minimise();
    void Restore();
    void MoveToCorner();
    void OnTrayIcon(WPARAM id, LPARAM mouseMessage);
    void LeaveWindows();
    void StartScreenSaver();
    void OnClose();
    void SaveEarly();
    void OnSessionEnd();
    void OnDestroy();

    // Tools.
    void RestoreTools(WPARAM flag);
    void OpenTool(ToolId id);
    void EditHolidays();

    HICON icon_;
    HICON smallIcon_;
    HWND tooltip_ = nullptr;
    ToolHost* host_;
    std::unique_ptr<AccessoryManager> accessories_;
    SearchWindow searchWindow_;
    MainSettings settings_;
    // Tools brought up by a restore whose own HM_OPENTOOL is still to come.
    std::vector<ToolId> pendingRestore_;
    std::array<CKesButton*, kLauncherButtonCount> buttons_{};
    std::array<ButtonBinding, kLauncherButtonCount> bindings_{};
    // Icons the launcher buttons 1 to 5 show (owned).
    std::array<HICON, 5> launcherIcons_{};
    // The command and system buttons' images and masks (owned).
    std::vector<HBITMAP> pictograms_;
    std::unique_ptr<LauncherSkin> skin_;
    std::unique_ptr<TrayIcon> tray_;
    MessageFilterRegistration filter_;
    SystemActions* actions_;
    Visibility visibility_ = Visibility::kNone;
    UINT taskbarCreated_ = 0;
    // Modal loops running inside this window's handlers; a WM_CLOSE that
    // comes meanwhile waits for the last of them to end.
    int nestedLoops_ = 0;
    bool settingsOpen_ = false;
    bool closePending_ = false;
    bool quitting_ = false;
    bool sessionEnded_ = false;
};

template <typename Run>
auto MainWindow::Nested(Run run) -> decltype(run()) {
    struct Leave {
        MainWindow* window;
        ~Leave() {
            if (--window->nestedLoops_ == 0 && window->closePending_) {
                window->closePending_ = false;
                PostMessageA(window->GetSafeHwnd(), WM_CLOSE, 0, 0);
            }
        }
    };
    ++nestedLoops_;
    Leave leave{this};
    return run();
}

// Pause between two tools brought up by a restore.
inline constexpr DWORD kRestoreStepMs = 200;

// The address the Help button opens: the build's setting, resolved below.
AnsiString HelpAddress(const AnsiString& programFolder);
// A configured address: a path relative to the program folder (with "/" or
// "\") unless it names a scheme ("https:"), a drive or a network path.
AnsiString ResolveHelpAddress(const char* configured, const AnsiString& programFolder);
