// The SDK brings a tool's window up and reports its activation to the parent
// window (HM_TOOLACTIVATED), however the tool makes the window: hidden, as
// the guide asks, or shown and so active already when the SDK receives it.
// A window brought up again from the parent's thread is reported again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "almanook_sdk/tool_factory.h"
#include "fake_host.h"
#include "message_pump.h"
#include "recording_windows.h"

namespace {

constexpr ToolId kToolId = 0x81;

enum class Making { kHidden, kShown, kShownWithFocus };

class WindowTool : public ToolImplementation {
public:
    explicit WindowTool(Making making) : making_(making) {}
    const char* DisplayName() override { return "activation"; }
    HWND CreateToolWindow() override {
        const DWORD visible = making_ == Making::kHidden ? 0 : WS_VISIBLE;
        HWND window = CreateWindowExA(0, "STATIC", "activation", WS_OVERLAPPEDWINDOW | visible, 60, 60, 240, 160,
                                      nullptr, nullptr, nullptr, nullptr);
        if (window && making_ == Making::kShownWithFocus) {
            HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, window, nullptr, nullptr,
                                        nullptr);
            SetFocus(edit);
        }
        return window;
    }

private:
    Making making_;
};

size_t Activations(const RecordingWindow& parent) {
    size_t count = 0;
    for (const RecordedMessage& message : parent.Messages())
        if (message.message == HM_TOOLACTIVATED && message.wParam == static_cast<WPARAM>(kToolId)) ++count;
    return count;
}

TEST(ToolActivation, AWindowBroughtUpIsInFrontAndReportedOnce) {
    struct Case {
        const char* name;
        Making making;
    };
    const Case cases[] = {
        {"made hidden", Making::kHidden},
        {"shown while made", Making::kShown},
        {"shown and focused while made", Making::kShownWithFocus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow parent;
        FakeHost host;
        ToolDescription description;
        description.id = kToolId;
        description.name = "activation";
        ToolObject* tool = CreateToolObject(parent.Object(), host.Object(), description, new WindowTool(c.making));
        ASSERT_NE(tool, nullptr);

        // The program asks for the window, as its launcher button does.
        OpenToolWindow(tool);
        ASSERT_TRUE(PumpUntil([&] { return ToolWindowOf(tool) != nullptr; }));
        HWND window = ToolWindowOf(tool);
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; })) << "not in front";
        EXPECT_TRUE(PumpUntil([&] { return Activations(parent) >= 1; })) << "no HM_TOOLACTIVATED";
        PumpMessages(200);
        EXPECT_EQ(Activations(parent), 1u);

        // Another window in front, then the window brought up again from the
        // program's thread, as the launcher does with an open tool window.
        ShowWindow(parent.Handle(), SW_SHOW);
        SetForegroundWindow(parent.Handle());
        PumpMessages(100);
        ShowWindow(window, SW_SHOWNORMAL);
        SetForegroundWindow(window);
        EXPECT_TRUE(PumpUntil([&] { return Activations(parent) >= 2; })) << "the second bring-up was not reported";
        EXPECT_EQ(GetForegroundWindow(), window);

        DeleteToolObject(tool);
        PumpMessages(50);
    }
}

}  // namespace
