// How tools end: a tool without a window is deleted at once and its thread
// ended by the destructor; a tool made with its window is shut down as the
// program does; a broken tool that ignores WM_QUIT neither hangs the caller
// nor has its code unmapped under its running thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "message_pump.h"
#include "recording_windows.h"
#include "tool_library.h"

namespace {

TEST(ToolLifetimeTest, WindowlessToolIsDeletedAtOnceWithItsThread) {
    ToolLibrary library("windowless", "ToolId=30\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(ToolWindowOf(tool), nullptr);
    HANDLE thread = DuplicateToolThreadHandle(tool);
    ASSERT_NE(thread, nullptr);
    EXPECT_FALSE(IsSignalled(thread));

    DeleteToolObject(tool);
    EXPECT_TRUE(IsSignalled(thread)) << "the destructor returns after the thread has ended";
    CloseHandle(thread);
    EXPECT_EQ(library.LogLines(), (std::vector<std::string>{"created 30", "quit", "thread-end", "destroyed"}));
}

TEST(ToolLifetimeTest, WindowAtStartExistsWhenTheFactoryReturns) {
    ToolLibrary library("started", "ToolId=31\r\nName=Started\r\nWindow=start\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    HWND window = ToolWindowOf(tool);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_NE(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());

    PostMessageA(window, WM_QUIT, 0, 0);
    EXPECT_TRUE(IsSignalled(ToolFields(tool)->thread->handle, 5000));
    DeleteToolObject(tool);
    EXPECT_EQ(library.LogLines().back(), "destroyed");
}

TEST(ToolLifetimeTest, WindowNeverToolIgnoresOpenToolWindow) {
    ToolLibrary library("hidden", "ToolId=32\r\nWindow=never\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    OpenToolWindow(tool);
    EXPECT_TRUE(library.WaitForLogLine("window-refused"));
    PumpMessages(200);
    EXPECT_EQ(ToolWindowOf(tool), nullptr);
    EXPECT_TRUE(parent.Messages().empty());
    DeleteToolObject(tool);
}

TEST(ToolLifetimeTest, ToolIgnoringQuitNeitherHangsNorIsUnmapped) {
    ToolLibrary library("broken", "ToolId=33\r\nWindow=start\r\nIgnoreQuit=1\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    HWND window = ToolWindowOf(tool);
    ASSERT_NE(window, nullptr);
    HANDLE thread = DuplicateToolThreadHandle(tool);

    PostMessageA(window, WM_QUIT, 0, 0);
    EXPECT_TRUE(library.WaitForLogLine("quit"));
    EXPECT_FALSE(IsSignalled(thread, 1000)) << "the broken tool's thread goes on";

    DWORD start = GetTickCount();
    DeleteToolObject(tool);
    EXPECT_LT(GetTickCount() - start, 15000u) << "the destructor gives up after a bounded wait";
    EXPECT_FALSE(IsSignalled(thread));
    EXPECT_TRUE(library.WaitForLogLine("quit-ignored"));
    CloseHandle(thread);

    // The thread still runs the library's code, so the library stays mapped
    // however often it is freed.
    HMODULE module = GetModuleHandleA(library.Path().c_str());
    ASSERT_NE(module, nullptr);
    FreeLibrary(module);
    FreeLibrary(module);
    EXPECT_EQ(GetModuleHandleA(library.Path().c_str()), module);
    EXPECT_TRUE(IsWindow(window)) << "its window lives on with its thread";
}

}  // namespace
