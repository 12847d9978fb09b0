#pragma once
// The search window under test, opened for a real ToolHost whose registry
// holds copies of the test plug-in loaded from a scratch program folder; a
// plain window stands in for the launcher (the tools' parent and the search
// window's owner).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/search_window.h"
#include "host/tool_host.h"
#include "platform/window_object.h"
#include "resources/search_ids.h"
#include "scratch_folder.h"

class LauncherStandIn : public WindowObject {
public:
    LauncherStandIn();
    ~LauncherStandIn() override;
};

class SearchFixture : public ::testing::Test {
protected:
    SearchFixture();
    void SetUp() override;
    void TearDown() override;

    // Copies the test plug-in as `file` with the given [Tool] lines, loads it
    // and registers its tool. Null when any step failed.
    ToolObject* LoadTool(const std::string& file, const std::vector<std::string>& settings);
    // "Plugin01" ... "Plugin05" of the "Main" section, in order.
    void Slots(const std::vector<std::string>& values);
    // Opens the window and shows it; its handle.
    HWND OpenWindow();

    std::vector<std::string> Log(const std::string& file) const;
    // Waits (pumping) until the tool's log has a line starting with `prefix`;
    // the line, or "" when none came.
    std::string WaitForLogLine(const std::string& file, const std::string& prefix, DWORD timeoutMs = 5000);
    bool HasLogLine(const std::string& file, const std::string& prefix) const;

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    std::string Text(int id) const;
    void SetText(int id, const char* text) const { SetWindowTextA(Item(id), text); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Clicks a button as the user does and lets the window handle it.
    void Click(int id);
    // Double-clicks the hit at that row of the list as the user does.
    void DoubleClickHit(int index);
    std::vector<std::string> Hits() const;
    // Runs a search with the keyword and waits until the window is idle again.
    bool WaitUntilIdle(DWORD timeoutMs = 10000);
    std::string ReadSetting(int32_t section, const char* key) const;

    ScratchFolder plugins_{"plugins"};
    ScratchFolder data_{"data"};
    ToolHost host_;
    LauncherStandIn launcher_;
    SearchWindow window_;
    HWND hwnd_ = nullptr;
    // The tools the window asked to bring up, in order; the stand-in brings
    // them up as the launcher does.
    std::vector<ToolId> broughtUp_;
};
