// The main window's handling of the tools' messages, with tools made by the
// test: the window stack, bringing tools up, and restoring them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_tool.h"
#include "core/main_window.h"
#include "message_pump.h"
#include "scratch_folder.h"

namespace {
class MainWindowTools : public ::testing::Test {
protected:
    void SetUp() override {
        window_.Host().SetDataFolder(data_.Path().c_str());
        ASSERT_TRUE(window_.Create());
        hwnd_ = window_.GetSafeHwnd();
    }
    void TearDown() override { window_.DestroyWindow(); }

    void Register(FakeTool& tool) {
        window_.Host().Registry().Register(reinterpret_cast<HMODULE>(0x10000), tool.Object());
    }
    LRESULT Send(UINT message, WPARAM wParam) { return SendMessageA(hwnd_, message, wParam, 0); }
    std::vector<ToolId> Stack() {
        std::vector<ToolId> ids;
        for (uint32_t position = 0; position < 5; ++position) ids.push_back(window_.Host().GetStackEntry(position));
        return ids;
    }

    ScratchFolder data_{"data"};
    MainWindow window_{"tester", ToolHostOptions{AnsiString("C:\\program\\"), AnsiString(), 1000}};
    HWND hwnd_ = nullptr;
    std::vector<std::string> events_;
};
}  // namespace

TEST_F(MainWindowTools, ActivationAndClosingMoveTheStack) {
    EXPECT_EQ(Send(HM_TOOLACTIVATED, 17), 0);
    EXPECT_EQ(Send(HM_TOOLACTIVATED, 20), 0);
    EXPECT_EQ(Stack(), (std::vector<ToolId>{20, 17, -1, -1, -1}));
    Send(HM_TOOLACTIVATED, 17);
    EXPECT_EQ(Stack(), (std::vector<ToolId>{17, 20, -1, -1, -1}));
    EXPECT_EQ(Send(HM_TOOLCLOSED, 17), 0);
    EXPECT_EQ(Stack(), (std::vector<ToolId>{20, -1, -1, -1, -1}));
    // While the stack is locked (the window hidden), nothing changes.
    window_.Host().Stack().SetLocked(true);
    Send(HM_TOOLACTIVATED, 33);
    Send(HM_TOOLCLOSED, 20);
    EXPECT_EQ(Stack(), (std::vector<ToolId>{20, -1, -1, -1, -1}));
}

TEST_F(MainWindowTools, OpenToolShowsItsWindowOrAsksForOne) {
    FakeTool windowless(20, "Memo", &events_), windowed(17, "Schedule", &events_);
    HWND toolWindow = CreateWindowExA(0, "STATIC", "schedule", WS_POPUP, 10, 10, 100, 100, nullptr, nullptr, nullptr,
                                      nullptr);
    windowed.fields.window = toolWindow;
    Register(windowless);
    Register(windowed);

    EXPECT_EQ(Send(HM_OPENTOOL, 20), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"open 20"}));
    Send(HM_OPENTOOL, 17);
    EXPECT_TRUE(IsWindowVisible(toolWindow));
    EXPECT_EQ(events_.size(), 1u);  // a tool with a window is not asked to open one
    Send(HM_OPENTOOL, 99);          // no such tool: nothing happens
    EXPECT_EQ(events_.size(), 1u);
    DestroyWindow(toolWindow);
}

TEST_F(MainWindowTools, RestoreBringsUpBackToFrontAndWaitsBetween) {
    FakeTool a(17, "A", &events_), b(20, "B", &events_);
    Register(a);
    Register(b);
    window_.Host().Stack().MoveToFront(17);
    window_.Host().Stack().MoveToFront(99);  // no tool: skipped, but still waited for
    window_.Host().Stack().MoveToFront(20);

    DWORD start = GetTickCount();
    EXPECT_EQ(Send(HM_RESTORETOOLS, 0), 0);
    DWORD took = GetTickCount() - start;
    EXPECT_EQ(events_, (std::vector<std::string>{"open 17", "open 20"}));
    EXPECT_GE(took, 3 * kRestoreStepMs - 30);
    EXPECT_LT(took, 3 * kRestoreStepMs + 1000);
    EXPECT_EQ(window_.PendingRestore(), (std::vector<ToolId>{17, 20}));
    EXPECT_FALSE(window_.Host().Stack().Locked());

    // The tools' own HM_OPENTOOL acknowledgements bring nothing up.
    Send(HM_OPENTOOL, 20);
    EXPECT_EQ(window_.PendingRestore(), (std::vector<ToolId>{17}));
    Send(HM_OPENTOOL, 33);  // not pending: changes nothing
    EXPECT_EQ(window_.PendingRestore(), (std::vector<ToolId>{17}));
    Send(HM_OPENTOOL, 17);
    EXPECT_TRUE(window_.PendingRestore().empty());
    EXPECT_EQ(events_.size(), 2u);
    // With the list empty, HM_OPENTOOL brings the tool up again.
    Send(HM_OPENTOOL, 17);
    EXPECT_EQ(events_.back(), "open 17");
}

TEST_F(MainWindowTools, RestoreWithFlagKeepsThePendingList) {
    FakeTool a(17, "A", &events_);
    Register(a);
    window_.Host().Stack().MoveToFront(17);
    Send(HM_RESTORETOOLS, 0);
    ASSERT_EQ(window_.PendingRestore(), (std::vector<ToolId>{17}));
    Send(HM_RESTORETOOLS, 1);  // brings up again, adds nothing, clears nothing
    EXPECT_EQ(window_.PendingRestore(), (std::vector<ToolId>{17}));
    EXPECT_EQ(events_, (std::vector<std::string>{"open 17", "open 17"}));
    // Activations during a restore do not reorder the stack.
    EXPECT_EQ(Stack(), (std::vector<ToolId>{17, -1, -1, -1, -1}));
}
