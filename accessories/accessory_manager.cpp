/*
 * Owns the two accessory surfaces: the floating window and the accessory drawn on the launcher's
 * window. It moves their settings between them and section "Acc". InitAccessories binds both
 * contents to the host and restores their modes. Showing the window creates it at its stored
 * corner when it does not exist. The destructor closes the window and records its corner, whether
 * it was open, and its mode. Choices confirmed in the settings dialog are applied again to both
 * surfaces.
 */
#include "accessories/accessory_manager.h"

#include "accessories/accessory_settings.h"
#include "accessories/accessory_settings_dialog.h"
#include "host/tool_host.h"

AccessoryManager::AccessoryManager(HWND mainWindow, ToolHost* host) : mainWindow_(mainWindow), onWindow_(mainWindow), host_(host) {}

AccessoryManager::~AccessoryManager() {
    int x = 0, y = 0;
    // CloseAccessory returns TRUE, with the window's corner, only when a window existed. When it
    // did not, the stored position is left alone and only IsWindow becomes "0".
    const BOOL open = window_.CloseAccessory(&x, &y);
    if (!host_) return;
    if (open) {
        WriteAccessoryNumber(*host_, kKeyWndPosX, x);
        WriteAccessoryNumber(*host_, kKeyWndPosY, y);
        WriteAccessoryText(*host_, kKeyIsWindow, "1");
    } else {
        WriteAccessoryText(*host_, kKeyIsWindow, "0");
    }
    WriteAccessoryNumber(*host_, kKeyActiveAcc, window_.GetMode());
}

void AccessoryManager::InitAccessories() {
    window_.Contents().host = host_;
    onWindow_.Contents().host = host_;
    if (!host_) return;
    window_.SetMode(ReadAccessoryNumber(*host_, kKeyActiveAcc));
    onWindow_.SetMode(ReadAccessoryNumber(*host_, kKeyActiveAccOnWnd));
}

void AccessoryManager::ShowAccessoryWindow() {
    if (host_) {
        window_.SetCalcColor(static_cast<COLORREF>(ReadAccessoryNumber(*host_, kKeyCalcColor)));
        window_.SetPhotoFile(ReadAccessoryText(*host_, kKeyPhotoImage).c_str());
    }
    if (!window_.Exists()) {
        // A missing or non-numeric key parses as 0, so on first use the window asks for corner 0,
        // 0. CreateAndPlace moves it onto a monitor's work area only when that rectangle lies on
        // no monitor.
        const int x = host_ ? ReadAccessoryNumber(*host_, kKeyWndPosX) : 0;
        const int y = host_ ? ReadAccessoryNumber(*host_, kKeyWndPosY) : 0;
        window_.CreateAndPlace(x, y);
    }
    if (window_.Exists()) ShowWindow(window_.GetSafeHwnd(), SW_SHOWNORMAL);
}

void AccessoryManager::HideAccessoryWindow() {
    if (window_.Exists()) ShowWindow(window_.GetSafeHwnd(), SW_HIDE);
}

void AccessoryManager::RefreshAccessories() {
    onWindow_.Invalidate();
    if (window_.Exists()) window_.Invalidate();
}

HWND AccessoryManager::SettingsWindow() const { return settingsDialog_ ? settingsDialog_->GetSafeHwnd() : nullptr; }

INT_PTR AccessoryManager::OpenAccessorySettings() {
    if (settingsDialog_) {
        // Already open: one dialog, brought forward, instead of a second
        // nested in its loop.
        if (HWND open = settingsDialog_->GetSafeHwnd()) {
            if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
            SetForegroundWindow(open);
            BringWindowToTop(open);
        }
        return IDCANCEL;
    }
    AccessorySettingsDialog dialog(mainWindow_);
    // The pointer is to a dialog on this stack frame, so it is cleared as soon as Run returns.
    // SettingsWindow and the re-entry check above rely on it being null whenever no dialog runs.
    settingsDialog_ = &dialog;
    const INT_PTR result = dialog.Run(host_);
    settingsDialog_ = nullptr;
    // Cancel, or having no host to read the new choices from, leaves both surfaces as they were.
    if (result != IDOK || !host_) return result;

    onWindow_.SetMode(ReadAccessoryNumber(*host_, kKeyActiveAccOnWnd));
    window_.SetCalcColor(static_cast<COLORREF>(ReadAccessoryNumber(*host_, kKeyCalcColor)));
    window_.SetPhotoFile(ReadAccessoryText(*host_, kKeyPhotoImage).c_str());
    onWindow_.Invalidate();
    if (window_.Exists()) window_.Invalidate();
    return result;
}
