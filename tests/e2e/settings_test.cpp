// Drives Almanook.exe's settings from outside: the launcher, brought back
// from the notification area, opens the settings menu; its main settings
// register a second tool in slot 2; OK writes the user's settings file and
// the launcher takes the new tool up at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "program_under_test.h"
#include "scratch_folder.h"
#include "window_finder.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kMainSettingsButton = 1008;
constexpr int kAvailableList = 1007;
constexpr int kRegisteredList = 1008;
constexpr int kAddButton = 1009;

int RemoteListIndex(HWND list, const std::string& text) {
    Lines lines = RemoteListLines(list);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<int>(i);
    return -1;
}

bool WaitForLines(HWND list, const Lines& expected) {
    DWORD start = GetTickCount();
    do {
        if (RemoteListLines(list) == expected) return true;
        Sleep(20);
    } while (GetTickCount() - start < kWaitMs);
    return false;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace

TEST(Settings, MainSettingsFromTheLauncherRegisterASecondToolThatTheLauncherTakesUpAtOnce) {
    ProgramUnderTest program;
    const TestUser testUser = PrepareUser("settings");
    const std::string& user = testUser.name;
    const std::string& settings = testUser.settings;
    WritePrivateProfileStringA("Main", "Plugin01", "20", settings.c_str());
    WritePrivateProfileStringA("Main", "CloseBtnEnd", "1", settings.c_str());
    program.AddPlugin("memo.dll", "ToolId=20\r\nName=Memo\r\nButtonImage=1\r\n");
    program.AddPlugin("todo.dll", "ToolId=24\r\nName=ToDo\r\nButtonImage=1\r\n");

    PROCESS_INFORMATION run = program.Start();
    HWND launcher = RegisterAndLogIn(run, user, "pass word");
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher)) << "the launcher did not hide";
    ASSERT_TRUE(ClickTrayIcons()) << "no icon in the notification area";
    ASSERT_TRUE(WaitUntil(Shown, launcher)) << "the icon's click did not bring the launcher back";
    ASSERT_TRUE(LauncherButton(launcher, "Plugin1"));
    ASSERT_FALSE(LauncherButton(launcher, "Plugin2")) << "slot 2 starts empty";

    HWND setting = LauncherButton(launcher, "Setting");
    ASSERT_TRUE(setting);
    ClickButton(setting);
    HWND menu = WaitForWindowTitled(run.dwProcessId, "各種設定", kWaitMs);
    ASSERT_TRUE(menu) << "the settings menu did not open";
    EXPECT_EQ(WindowText(GetDlgItem(menu, kMainSettingsButton)), "ミルネアメイン設定");
    EXPECT_EQ(WindowText(GetDlgItem(menu, 1003)), "Memoの設定");
    EXPECT_EQ(WindowText(GetDlgItem(menu, 1004)), "ﾌﾟﾗｸﾞｲﾝ未登録");
    PressDialogButton(menu, kMainSettingsButton);

    HWND mainSettings = WaitForWindowTitled(run.dwProcessId, "ミルネアメイン設定", kWaitMs);
    ASSERT_TRUE(mainSettings) << "the main settings did not open";
    HWND available = GetDlgItem(mainSettings, kAvailableList);
    HWND registered = GetDlgItem(mainSettings, kRegisteredList);
    ASSERT_TRUE(WaitForLines(available, {"Memo", "ToDo"})) << "available list";
    EXPECT_EQ(RemoteListLines(registered), (Lines{"Memo"}));
    int todo = RemoteListIndex(available, "ToDo");
    ASSERT_GE(todo, 0);
    SendMessageW(available, LB_SETCURSEL, static_cast<WPARAM>(todo), 0);
    PressDialogButton(mainSettings, kAddButton);
    ASSERT_TRUE(WaitForLines(registered, {"Memo", "ToDo"})) << "the second tool was not registered";
    // The tool was made at start-up and again to list it; the launcher's
    // reload makes it once more.
    const size_t madeBeforeOk = Count(Log(program, "todo"), "created 24");
    ASSERT_GE(madeBeforeOk, 2u);
    PressDialogButton(mainSettings, IDOK);

    ASSERT_TRUE(WaitUntil([](HWND window) { return !IsWindow(window); }, mainSettings)) << "the dialog stayed open";
    EXPECT_TRUE(WaitUntil(
        [](HWND window) {
            HWND second = LauncherButton(window, "Plugin2");
            return second && IsWindowEnabled(second) != FALSE;
        },
        launcher))
        << "the launcher's second tool button did not come up";
    // Read once the reload is done: the program rewrites the file meanwhile
    // (the window stack), and a read during a rewrite sees part of it.
    EXPECT_EQ(IniValue(settings, "Main", "Plugin01"), "20");
    EXPECT_EQ(IniValue(settings, "Main", "Plugin02"), "24");
    EXPECT_EQ(IniValue(settings, "Main", "Plugin03"), "-1");
    EXPECT_TRUE(IsWindowEnabled(LauncherButton(launcher, "Plugin1")));
    EXPECT_EQ(Count(Log(program, "todo"), "created 24"), madeBeforeOk + 1);

    // Quitting shuts the newly loaded tool down with the others.
    ASSERT_TRUE(QuitWithCloseButton(launcher, run));
    ProgramUnderTest::Close(run);
    std::string todoLog = Log(program, "todo");
    EXPECT_EQ(todoLog.substr(todoLog.size() - 11), "destroyed\r\n") << todoLog;

    RemoveTree(testUser.dataFolder);
}
