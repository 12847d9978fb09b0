// The tool window: made on the tool's own thread when the program asks,
// reporting its activation and closing to the parent window, opening the
// settings with the busy flag set.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "fake_host.h"
#include "message_pump.h"
#include "recording_windows.h"
#include "tool_library.h"
#include "window_finder.h"

namespace {

std::string Decimal(HWND window) { return std::to_string(reinterpret_cast<uintptr_t>(window)); }

class ToolWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library_.Loaded());
        tool_ = library_.NewTool(parent_.Object(), host_.Object());
        ASSERT_NE(tool_, nullptr);
    }
    void TearDown() override {
        if (tool_) DeleteToolObject(tool_);
    }

    HWND OpenWindow() {
        OpenToolWindow(tool_);
        PumpUntil([&] { return ToolWindowOf(tool_) != nullptr; });
        return ToolWindowOf(tool_);
    }
    bool WaitForParentMessages(size_t count) {
        return PumpUntil([&] { return parent_.Messages().size() >= count; });
    }

    ToolLibrary library_{"memo", "ToolId=20\r\nName=メモ帳\r\nDisplayName=フリーメモ\r\n"};
    RecordingWindow parent_;
    FakeHost host_;
    ToolObject* tool_ = nullptr;
};

TEST_F(ToolWindowTest, OpenedOnTheToolThreadAndReportedToTheParent) {
    HWND window = OpenWindow();
    ASSERT_NE(window, nullptr);
    DWORD windowThread = GetWindowThreadProcessId(window, nullptr);
    EXPECT_NE(windowThread, GetCurrentThreadId());
    EXPECT_EQ(windowThread, GetThreadId(ToolFields(tool_)->thread->handle));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(WindowText(window), "メモ帳");
    ASSERT_TRUE(WaitForParentMessages(1));

    // Closed by the user: the field goes back to 0 and the parent hears of it.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return ToolWindowOf(tool_) == nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }));
    ASSERT_TRUE(WaitForParentMessages(2));
    PumpMessages(200);

    const std::vector<RecordedMessage> expected = {{HM_TOOLACTIVATED, 20}, {HM_TOOLCLOSED, 20}};
    EXPECT_EQ(parent_.Messages(), expected);

    // The program may ask again once the handle is 0.
    HWND again = OpenWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(library_.LogLines(),
              (std::vector<std::string>{"created 20", "open-window", "window " + Decimal(window), "window-destroyed",
                                        "open-window", "window " + Decimal(again)}));
}

// The program may show a window whose handle it reads and bring it forward
// itself: the handle must not appear while the window is still being shown.
// A hook on the tool thread reads the handle field as the window is told it
// is being shown.
struct ShowWatch {
    static inline ToolObject* tool = nullptr;
    static inline std::atomic<bool> showSeen{false};
    static inline std::atomic<HWND> handleWhileShowing{nullptr};

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && !showSeen) {
            handleWhileShowing = ToolWindowOf(tool);
            showSeen = true;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(ToolWindowTest, TheHandleAppearsOnlyOnceTheWindowIsShown) {
    ShowWatch::tool = tool_;
    DWORD toolThread = GetThreadId(ToolFields(tool_)->thread->handle);
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, &ShowWatch::Hook, nullptr, toolThread);
    ASSERT_NE(hook, nullptr);
    HWND window = OpenWindow();
    UnhookWindowsHookEx(hook);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ShowWatch::showSeen);
    EXPECT_EQ(ShowWatch::handleWhileShowing.load(), nullptr) << "the handle was out while the window was being shown";
    EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ToolWindowTest, WindowQuitEndsTheThreadWithoutReportingAClose) {
    HWND window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitForParentMessages(1));
    HANDLE thread = ToolFields(tool_)->thread->handle;

    // What the program does at unloading.
    PostMessageA(window, WM_QUIT, 0, 0);
    EXPECT_TRUE(IsSignalled(thread, 5000));
    EXPECT_EQ(ToolWindowOf(tool_), nullptr);
    EXPECT_FALSE(IsWindow(window));
    DeleteToolObject(tool_);
    tool_ = nullptr;
    PumpMessages(200);

    const std::vector<RecordedMessage> expected = {{HM_TOOLACTIVATED, 20}};
    EXPECT_EQ(parent_.Messages(), expected) << "unloading is no closing by the user";
    EXPECT_EQ(library_.LogLines(),
              (std::vector<std::string>{"created 20", "open-window", "window " + Decimal(window), "quit",
                                        "window-destroyed", "thread-end", "destroyed"}));
}

TEST_F(ToolWindowTest, SettingsKeepTheBusyFlagWhileOpen) {
    HWND window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(ToolIsBusy(tool_));
    std::vector<HWND> known = VisibleDialogs(GetCurrentProcessId());

    PostMessageA(window, TM_OPENSETTINGS, 0, 0);
    HWND box = WaitForNewDialog(GetCurrentProcessId(), known, 5000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetWindowThreadProcessId(box, nullptr), GetWindowThreadProcessId(window, nullptr));
    EXPECT_EQ(StaticTexts(box), "フリーメモの設定");
    EXPECT_TRUE(ToolIsBusy(tool_));

    PressDialogButton(box, IDCANCEL);
    EXPECT_TRUE(library_.WaitForLogLine("settings-closed " + std::to_string(IDCANCEL)));
    EXPECT_FALSE(ToolIsBusy(tool_));
}

}  // namespace
