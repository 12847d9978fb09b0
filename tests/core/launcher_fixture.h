#pragma once
// A logged-in launcher on the display, built as the start-up builds it: the
// user's settings written first, the tools loaded from a scratch program
// folder, then the window created (modeless, so the test keeps its thread).
// System actions go to a recorder.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "plugin_folder.h"
#include "scratch_folder.h"

// Records what the launcher asked of the system, answering as told.
struct RecordingActions : SystemActions {
    std::vector<std::string> calls;
    bool leaveAccepted = true;
    INT_PTR openResult = 42;
    // Runs inside OpenWithShell, before it answers.
    std::function<void()> duringOpen;

    bool LeaveWindows(bool powerOff) override;
    void StartScreenSaver() override;
    INT_PTR OpenWithShell(HWND owner, const char* verb, const char* target, int show) override;
};

class LauncherTest : public ::testing::Test {
protected:
    void TearDown() override;

    // mainLines: "Key=Value" lines of section "Main".
    void Start(const std::vector<std::string>& mainLines = {});
    // The start without the hide that follows it.
    void StartAndStay(const std::vector<std::string>& mainLines = {});

    HWND Hwnd() const { return window_->GetSafeHwnd(); }
    HWND ButtonWindow(LauncherButton which) const;
    // A completed left click on an image button, and the click's handling.
    void Click(LauncherButton which);
    std::string IniValue(const char* key) const;
    std::string AccountRecord() const;
    bool WaitHidden(DWORD timeoutMs = 3000);
    // Gone: the window was destroyed by a quit.
    bool WaitDestroyed(DWORD timeoutMs = 5000);

    PluginFolder plugins_;
    ScratchFolder documents_{"documents"};
    RecordingActions actions_;
    std::unique_ptr<MainWindow> window_;
    HWND hwnd_ = nullptr;
};

// Tooltip text of a control of the launcher; "(none)" when it has none.
std::string TooltipOf(HWND tooltip, HWND owner, HWND control);
// The control's rectangle in its parent's client coordinates.
RECT RectInParent(HWND control);
// A pixel of the window's client area as it is on the screen.
COLORREF ClientPixel(HWND window, int x, int y);
// A pixel of a bitmap resource of this program.
COLORREF ResourcePixel(int bitmapId, int x, int y);
// Saves the window as it shows now as a bitmap file (for people to look at).
void SaveWindowPicture(HWND window, const std::string& path);
