// Drives Almanook.exe itself: single instance, registration of a new user
// through the real dialogs, the files that leaves, and a failed login.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "program_under_test.h"
#include "scratch_folder.h"
#include "window_finder.h"


TEST(StartupLogin, SecondCopyRegistrationAndWrongPassword) {
    ProgramUnderTest program;
    const std::string user = "e2e_" + std::to_string(GetCurrentProcessId());
    const std::string dataFolder = Documents() + "\\Almanook\\" + user;
    const std::string accounts = program / "user.ini";

    PROCESS_INFORMATION first = program.Start();
    HWND login = WaitForLoginDialog(first.dwProcessId);
    ASSERT_TRUE(login) << "the login dialog did not appear";

    // A second copy says so and ends; the first keeps running.
    PROCESS_INFORMATION second = program.Start();
    HWND refusal = WaitForMessageBox(second.dwProcessId);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(StaticTexts(refusal), "既に起動されています！");
    EXPECT_EQ(WindowText(refusal), "ミルネア");
    PressDialogButton(refusal, IDOK);
    DWORD exitCode = 99;
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(second, kWaitMs, &exitCode));
    ProgramUnderTest::Close(second);
    EXPECT_EQ(WaitForSingleObject(first.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Register a new user through the real dialogs.
    LogIn(login, user, "pass word");
    HWND question = WaitForMessageBox(first.dwProcessId);
    ASSERT_TRUE(question);
    EXPECT_EQ(StaticTexts(question).rfind("未登録のユーザー名です。\n", 0), 0u) << StaticTexts(question);
    EXPECT_EQ(WindowText(question), "Almanook");
    PressDialogButton(question, IDOK);

    HWND mainWindow = WaitForLauncher(first.dwProcessId, kWaitMs);
    ASSERT_TRUE(mainWindow) << "the main window did not appear";

    EXPECT_EQ(IniValue(accounts, user, "DataPath"), dataFolder);
    std::string record = IniValue(accounts, user, "Password");
    EXPECT_EQ(record.rfind("$pbkdf2-sha256$", 0), 0u) << record;
    EXPECT_EQ(record.find("pass word"), std::string::npos);
    EXPECT_TRUE(FolderExists(dataFolder + "\\holiday"));
    EXPECT_EQ(IniValue(dataFolder + "\\Almanook.ini", "Main", "ユーザー名"), user);
    std::string lastUser;
    ASSERT_TRUE(ReadFileBytes(program / "lastuser.mem", &lastUser));
    EXPECT_EQ(lastUser, user);

    // Closing the main window ends the run and rewrites the entry.
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(first, kWaitMs));
    ProgramUnderTest::Close(first);
    std::string rewritten = IniValue(accounts, user, "Password");
    EXPECT_EQ(rewritten.rfind("$pbkdf2-sha256$", 0), 0u);
    EXPECT_NE(rewritten, record);  // a fresh salt for every write

    // The next run loads the plug-in its slot names and frees the others;
    // quitting shuts it down.
    program.AddPlugin("memo.dll", "ToolId=20\r\nWindow=start\r\n");
    program.AddPlugin("other.dll", "ToolId=21\r\n");
    WritePrivateProfileStringA("Main", "Plugin01", "20", (dataFolder + "\\Almanook.ini").c_str());
    PROCESS_INFORMATION withTools = program.Start();
    login = WaitForLoginDialog(withTools.dwProcessId);
    ASSERT_TRUE(login);
    LogIn(login, user, "pass word");
    mainWindow = WaitForLauncher(withTools.dwProcessId, kWaitMs);
    ASSERT_TRUE(mainWindow);
    EXPECT_NE(Log(program, "memo").find("created 20\r\n"), std::string::npos) << Log(program, "memo");
    EXPECT_EQ(Log(program, "memo").find("destroyed"), std::string::npos);
    EXPECT_NE(Log(program, "other").find("destroyed"), std::string::npos);
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(withTools, kWaitMs));
    ProgramUnderTest::Close(withTools);
    std::string memo = Log(program, "memo");
    EXPECT_NE(memo.find("quit\r\n"), std::string::npos) << memo;
    EXPECT_EQ(memo.substr(memo.size() - 11), "destroyed\r\n") << memo;

    // A wrong password ends the program after its message; nothing changes,
    // and no plug-in is loaded.
    std::string memoBefore = Log(program, "memo");
    std::string accountsBefore;
    ASSERT_TRUE(ReadFileBytes(accounts, &accountsBefore));
    PROCESS_INFORMATION again = program.Start();
    login = WaitForLoginDialog(again.dwProcessId);
    ASSERT_TRUE(login);
    EXPECT_EQ(WindowText(GetDlgItem(login, kUserEdit)), user);
    LogIn(login, user, "wrong");
    HWND wrong = WaitForMessageBox(again.dwProcessId);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(StaticTexts(wrong), "パスワードが間違えています。");
    EXPECT_EQ(WindowText(wrong), "Almanook");
    PressDialogButton(wrong, IDOK);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(again, kWaitMs));
    ProgramUnderTest::Close(again);
    std::string accountsAfter;
    ASSERT_TRUE(ReadFileBytes(accounts, &accountsAfter));
    EXPECT_EQ(accountsAfter, accountsBefore);
    EXPECT_EQ(Log(program, "memo"), memoBefore);

    RemoveTree(dataFolder);
}

TEST(StartupLogin, CancellingTheLoginWritesNothing) {
    ProgramUnderTest program;
    PROCESS_INFORMATION run = program.Start();
    HWND login = WaitForLoginDialog(run.dwProcessId);
    ASSERT_TRUE(login);
    PressDialogButton(login, IDCANCEL);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(run, kWaitMs));
    ProgramUnderTest::Close(run);
    EXPECT_FALSE(FileExists(program / "user.ini"));
    EXPECT_FALSE(FileExists(program / "lastuser.mem"));
}
