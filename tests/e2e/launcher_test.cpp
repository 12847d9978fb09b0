// Drives Almanook.exe's launcher: after the login it hides into the
// notification area, a click on the icon brings it back to the corner of the
// work area, and its close button quits with everything saved. A tool that
// ends the process while it is shut down loses nothing of the account. 閉じる
// in the icon's menu ends the process without waiting for more input.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "program_under_test.h"
#include "userdata/password_record.h"
#include "scratch_folder.h"
#include "window_finder.h"

TEST(Launcher, HidesComesBackFromTheIconAndQuitsWithEverythingSaved) {
    ProgramUnderTest program;
    const TestUser testUser = PrepareUser("launcher");
    const std::string& user = testUser.name;
    const std::string& settings = testUser.settings;
    const std::string accounts = program / "user.ini";
    WritePrivateProfileStringA("Main", "CloseBtnEnd", "1", settings.c_str());
    WritePrivateProfileStringA("Main", "Plugin01", "20", settings.c_str());
    program.AddPlugin("memo.dll", "ToolId=20\r\nDisplayName=メモ\r\nButtonImage=1\r\n");

    PROCESS_INFORMATION run = program.Start();
    HWND launcher = RegisterAndLogIn(run, user, "pass word");
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher)) << "the launcher did not hide";
    std::string record = IniValue(accounts, user, "Password");
    ASSERT_FALSE(record.empty());

    // A click on the icon, as the shell delivers it.
    std::vector<HWND> icons = TrayIconWindows();
    ASSERT_FALSE(icons.empty()) << "no icon in the notification area";
    for (HWND icon : icons) {
        PostMessageA(icon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(icon, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    ASSERT_TRUE(WaitUntil(Shown, launcher)) << "the icon's click did not bring the launcher back";
    RECT work, rect;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(launcher, &rect);
    EXPECT_EQ(rect.left, work.right - 225);
    EXPECT_EQ(rect.top, work.bottom - 153);
    EXPECT_EQ(rect.right - rect.left, 224);
    EXPECT_EQ(rect.bottom - rect.top, 152);

    HWND tool = LauncherButton(launcher, "Plugin1");
    ASSERT_TRUE(tool);
    EXPECT_TRUE(IsWindowEnabled(tool));
    EXPECT_TRUE(LauncherButton(launcher, "-"));  // the empty slots

    ASSERT_TRUE(QuitWithCloseButton(launcher, run));
    ProgramUnderTest::Close(run);
    EXPECT_EQ(IniValue(settings, "Main", "WindowStack"), "-1,-1,-1,-1,-1,");
    std::string rewritten = IniValue(accounts, user, "Password");
    EXPECT_EQ(rewritten.rfind("$pbkdf2-sha256$", 0), 0u);
    EXPECT_NE(rewritten, record);
    std::string memo = Log(program, "memo");
    EXPECT_EQ(memo.substr(memo.size() - 11), "destroyed\r\n") << memo;

    // A tool that ends the process while it is shut down: the account and
    // the stack were saved before its code ran.
    program.AddPlugin("memo.dll", "ToolId=20\r\nExitInDestructor=1\r\n");
    WritePrivateProfileStringA("Main", "WindowStack", nullptr, settings.c_str());
    PROCESS_INFORMATION crashing = program.Start();
    HWND login = WaitForLoginDialog(crashing.dwProcessId);
    ASSERT_TRUE(login);
    LogIn(login, user, "pass word");
    launcher = WaitForLauncher(crashing.dwProcessId, kWaitMs);
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher));
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    ASSERT_TRUE(ProgramUnderTest::WaitForExit(crashing, kWaitMs, &exitCode));
    ProgramUnderTest::Close(crashing);
    EXPECT_EQ(exitCode, 3u);
    memo = Log(program, "memo");
    EXPECT_EQ(memo.substr(memo.size() - 6), "exit\r\n") << memo;
    EXPECT_EQ(IniValue(settings, "Main", "WindowStack"), "-1,-1,-1,-1,-1,");
    std::string afterCrash = IniValue(accounts, user, "Password");
    EXPECT_EQ(afterCrash.rfind("$pbkdf2-sha256$", 0), 0u);
    EXPECT_NE(afterCrash, rewritten);

    RemoveTree(testUser.dataFolder);
}

namespace {
// The system menu the launcher opens at the cursor: a menu window of the
// program's process.
HWND VisibleMenuOf(DWORD processId) {
    return WaitForTopLevelWindow(
        processId, [](HWND window) { return IsWindowVisible(window) && ClassName(window) == "#32768"; }, kWaitMs);
}

// What a quit spends on purpose: the account's new password record, a
// deliberately slow derivation, timed on this machine.
DWORD PasswordRecordMs() {
    DWORD start = GetTickCount();
    EXPECT_FALSE(MakePasswordRecord("pw").IsEmpty());
    return GetTickCount() - start;
}
}  // namespace

// 閉じる in the menu of the notification icon: the process ends at once,
// with no other input to wake it, and a quit without tools takes little
// beyond the account's password record.
TEST(Launcher, QuitFromTheIconsMenuEndsTheProcessPromptly) {
    ProgramUnderTest program;
    const TestUser testUser = PrepareUser("traymenu");
    PROCESS_INFORMATION run = program.Start();
    HWND launcher = RegisterAndLogIn(run, testUser.name, "pw");
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher)) << "the launcher did not hide";
    std::string record = IniValue(program / "user.ini", testUser.name, "Password");

    // Timed before and after the quit: the slower of the two, so that a
    // machine busier during the quit than at either end does not fail it.
    DWORD recordMs = PasswordRecordMs();

    std::vector<HWND> icons = TrayIconWindows();
    ASSERT_FALSE(icons.empty()) << "no icon in the notification area";
    for (HWND icon : icons) {
        PostMessageA(icon, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        PostMessageA(icon, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    HWND menu = VisibleMenuOf(run.dwProcessId);
    ASSERT_TRUE(menu) << "the icon's right click opened no menu";
    DWORD chosenAt = GetTickCount();
    PostMessageA(menu, WM_CHAR, 'c', 0);  // 閉じる(&C)
    bool ended = ProgramUnderTest::WaitForExit(run, 10000);
    DWORD took = GetTickCount() - chosenAt;
    ProgramUnderTest::Close(run);
    ASSERT_TRUE(ended) << "the process still runs 10 s after 閉じる";

    recordMs = std::max(recordMs, PasswordRecordMs());
    std::printf("quit: %lu ms, of which one password record takes about %lu ms\n", took, recordMs);
    EXPECT_LT(took, recordMs + 1000);
    EXPECT_EQ(IniValue(testUser.settings, "Main", "WindowStack"), "-1,-1,-1,-1,-1,");
    EXPECT_NE(IniValue(program / "user.ini", testUser.name, "Password"), record);
    RemoveTree(testUser.dataFolder);
}
