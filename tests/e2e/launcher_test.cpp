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

// The system menu's version item opens the about box, and the box answers the
// mouse, whichever right-click opened the menu: on the notification icon
// while the launcher hides, or on the launcher's own surface.
TEST(Launcher, TheAboutBoxFromTheSystemMenuAnswersTheMouse) {
    ProgramUnderTest program;
    const TestUser testUser = PrepareUser("about");
    WritePrivateProfileStringA("Main", "CloseBtnEnd", "1", testUser.settings.c_str());
    PROCESS_INFORMATION run = program.Start();
    HWND launcher = RegisterAndLogIn(run, testUser.name, "pw");
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher));

    struct Case {
        const char* where;
        bool launcherShown;  // before the right-click
    };
    const Case cases[] = {
        {"the notification icon", false},
        {"the launcher's surface", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        POINT at;
        if (c.launcherShown) {
            ASSERT_TRUE(ClickTrayIcons());
            ASSERT_TRUE(WaitUntil(Shown, launcher));
            Sleep(200);
            RECT rect;
            GetWindowRect(launcher, &rect);
            at = {rect.left + 150, rect.top + 50};  // between the panel and the tool buttons
        } else {
            std::vector<HWND> icons = TrayIconWindows();
            ASSERT_FALSE(icons.empty());
            at = CentreOf(icons.front());
        }
        ClickOnScreen(at, true);
        HWND menu = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            menu = FindWindowA("#32768", nullptr);
            return menu && IsWindowVisible(menu);
        }));
        // The version item is the menu's last.
        RECT menuRect;
        GetWindowRect(menu, &menuRect);
        Sleep(200);
        ClickOnScreen({(menuRect.left + menuRect.right) / 2, menuRect.bottom - 10});
        HWND about = WaitForWindowTitled(run.dwProcessId, "Almanookのﾊﾞｰｼﾞｮﾝ情報", kWaitMs);
        ASSERT_TRUE(about);
        Sleep(200);
        ClickOnScreen(CentreOf(GetDlgItem(about, IDOK)));
        bool closed = WaitUntil([](HWND box) { return !IsWindow(box); }, about, 5000);
        EXPECT_TRUE(closed) << "the about box's OK button did not answer the mouse";
        // Unanswered, the box would stay on and keep the launcher disabled.
        if (!closed) PressDialogButton(about, IDOK);
        ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(launcher) != FALSE; }));
        EXPECT_FALSE(WaitFor([] { HWND open = FindWindowA("#32768", nullptr); return open && IsWindowVisible(open); }, 500))
            << "a menu is still open";
    }

    ASSERT_TRUE(QuitWithCloseButton(launcher, run));
    ProgramUnderTest::Close(run);
    RemoveTree(testUser.dataFolder);
    SetCursorPos(1020, 760);  // out of the way of the windows of later tests
}

// A tool window the program brings up is the active window and is reported
// as such (HM_TOOLACTIVATED puts its tool at the front of the window stack,
// which the program saves when it quits), without a click inside it: a new
// window and one that was open already behind another.
TEST(Launcher, AToolWindowBroughtUpIsActiveAndReported) {
    ProgramUnderTest program;
    const TestUser testUser = PrepareUser("activation");
    WritePrivateProfileStringA("Main", "CloseBtnEnd", "1", testUser.settings.c_str());
    WritePrivateProfileStringA("Main", "Plugin01", "20", testUser.settings.c_str());
    WritePrivateProfileStringA("Main", "Plugin02", "21", testUser.settings.c_str());
    program.AddPlugin("memo.dll", "ToolId=20\r\nName=メモ帳\r\n");
    program.AddPlugin("todo.dll", "ToolId=21\r\nName=ToDo\r\n");
    PROCESS_INFORMATION run = program.Start();
    HWND launcher = RegisterAndLogIn(run, testUser.name, "pw");
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher));

    struct Step {
        const char* button;
        const char* title;
    };
    const Step steps[] = {{"Plugin1", "メモ帳"}, {"Plugin2", "ToDo"}, {"Plugin1", "メモ帳"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " " + step.title);
        std::vector<HWND> icons = TrayIconWindows();
        ASSERT_FALSE(icons.empty());
        ClickOnScreen(CentreOf(icons.front()));
        ASSERT_TRUE(WaitUntil(Shown, launcher));
        Sleep(300);
        ClickOnScreen(CentreOf(LauncherButton(launcher, step.button)));
        HWND tool = WaitForWindowTitled(run.dwProcessId, step.title, kWaitMs);
        ASSERT_TRUE(tool) << "the tool window did not open";
        EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == tool; }, 5000)) << "the tool window is not in front";
        ASSERT_TRUE(WaitUntil(HiddenInTray, launcher));
    }

    ASSERT_TRUE(QuitWithCloseButton(launcher, run));
    ProgramUnderTest::Close(run);
    EXPECT_EQ(IniValue(testUser.settings, "Main", "WindowStack"), "20,21,-1,-1,-1,");
    RemoveTree(testUser.dataFolder);
    SetCursorPos(1020, 760);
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
