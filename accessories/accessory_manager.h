#pragma once
// The launcher's hold on the accessories. The launcher creates one manager
// during its initialisation (with its own window and the ToolHost), calls
// InitAccessories right after, ShowAccessoryWindow from its accessory button,
// HideAccessoryWindow when it minimises, RefreshAccessories after the holiday
// settings were confirmed, OpenAccessorySettings on HM_ACCESSORYSETTINGS,
// and deletes the manager when it quits; the destructor saves the accessory
// keys.
#include <windows.h>

#include "accessories/accessory_window.h"
#include "accessories/on_window_accessory.h"

class AccessorySettingsDialog;
class ToolHost;

class AccessoryManager {
public:
    AccessoryManager(HWND mainWindow, ToolHost* host);
    virtual ~AccessoryManager();
    AccessoryManager(const AccessoryManager&) = delete;
    AccessoryManager& operator=(const AccessoryManager&) = delete;

    // Binds the contents to the host and restores the last content shown.
    // The window is not created here.
    void InitAccessories();
    // The launcher's accessory button: creates the window where it was last
    // (when it does not exist) and shows it.
    void ShowAccessoryWindow();
    // The launcher minimised: the window hides with it (only the accessory
    // button shows it again).
    void HideAccessoryWindow();
    // Repaints the accessories, so the year calendar shows changed holidays.
    void RefreshAccessories();

    // Runs the accessory settings dialog, owned by the launcher, and applies
    // the choices confirmed with OK to both accessories. While the dialog is
    // open a second call brings it forward and returns IDCANCEL.
    INT_PTR OpenAccessorySettings();

    AccessoryWindow& Window() { return window_; }
    OnWindowAccessory& OnWindow() { return onWindow_; }
    // The settings dialog's window while it runs, else null.
    HWND SettingsWindow() const;

private:
    HWND mainWindow_;
    AccessoryWindow window_;
    OnWindowAccessory onWindow_;
    AccessorySettingsDialog* settingsDialog_ = nullptr;
    ToolHost* host_;
};
