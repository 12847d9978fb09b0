#pragma once
// A logged-in user for the settings dialogs: a scratch program folder (with
// "user.ini" and copies of the test plug-in), a scratch folder holding the
// user's data folder, a ToolHost, and a plain window standing in for the
// launcher that records the messages posted to it.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "host/tool_host.h"
#include "platform/window_object.h"
#include "plugin_folder.h"
#include "scratch_folder.h"

inline constexpr char kUser[] = "tester";
inline constexpr char kPassword[] = "secret";
inline constexpr char kSettingsCaptionText[] = "ミルネア Ver.6.1";

class TestLauncher : public WindowObject {
public:
    TestLauncher();
    ~TestLauncher() override;
    std::vector<UINT> Posted() const { return posted_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<UINT> posted_;
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ToolHost& Host() { return *host_; }
    // Logs in again with a fresh host, as the next start would.
    int LogInAgain(const char* password);

    // Loads a copy of the test plug-in and registers its tool, as start-up
    // does for a tool a slot wants.
    ToolObject* RegisterTool(const std::string& fileName);
    void WriteMain(const char* key, const char* value);
    std::string ReadMain(const char* key);
    std::string SettingsFile() const { return userFolder_ + "\\Almanook.ini"; }

    PluginFolder plugins_;
    ScratchFolder dataRoot_{"dataroot"};
    std::string userFolder_;
    std::unique_ptr<ToolHost> host_;
    TestLauncher launcher_;
};
