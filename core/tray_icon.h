#pragma once
// The launcher's icon in the notification area: added at every hide, kept for
// the rest of the run, removed when the launcher is destroyed.
#include <windows.h>
#include <shellapi.h>

class TrayIcon {
public:
    // The icon (16 x 16) stays the caller's.
    TrayIcon(HWND window, UINT id, UINT callbackMessage, HICON icon);
    ~TrayIcon() { Remove(); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon unless it is there already. False when the shell refused.
    bool Add();
    // After the shell (re)started: the icon it forgot is added again. False
    // when it was shown before and could not be added now.
    bool AddAgain();
    void Remove();
    bool Shown() const { return shown_; }

    // The record as the shell gets it: the first version's layout, whose
    // size the build's platform structure fixes.
    const NOTIFYICONDATAA& Record() const { return record_; }

private:
    NOTIFYICONDATAA record_ = {};
    bool shown_ = false;
};

inline constexpr UINT kTrayIconId = 1;
