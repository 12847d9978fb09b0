// The SDK's template plug-in, built from outside the source tree through the
// installed package, in the real program: put on a button by "Plugin01", its
// window brought up by HM_OPENTOOL, its memo saved in the user's data folder
// when the user closes the window and read back when it opens again.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "host/tool_contract.h"
#include "program_under_test.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "window_finder.h"

namespace {
constexpr ToolId kMemoToolId = 0x80;
constexpr char kMemoTitle[] = "メモ";

HWND WaitForDialogWith(DWORD processId, int control) {
    DWORD start = GetTickCount();
    do {
        for (HWND dialog : VisibleDialogs(processId))
            if (GetDlgItem(dialog, control)) return dialog;
        Sleep(50);
    } while (GetTickCount() - start < kWaitMs);
    return nullptr;
}

// Logs in through the real dialog; a new user answers the registration
// question with OK. Returns the launcher window.
HWND LogIn(const PROCESS_INFORMATION& process, const std::string& user, bool newUser) {
    HWND login = WaitForDialogWith(process.dwProcessId, kPasswordEdit);
    if (!login) return nullptr;
    SendMessageA(GetDlgItem(login, kUserEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(user.c_str()));
    SendMessageA(GetDlgItem(login, kPasswordEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("memo pass"));
    PressDialogButton(login, IDOK);
    if (newUser) {
        HWND question = WaitForDialogWith(process.dwProcessId, 0xFFFF);  // the message box's text
        if (!question) return nullptr;
        PressDialogButton(question, IDOK);
    }
    return WaitForLauncher(process.dwProcessId, kWaitMs);
}

bool WaitForFile(const std::string& path, const std::string& bytes) {
    DWORD start = GetTickCount();
    std::string read;
    do {
        if (ReadFileBytes(path, &read) && read == bytes) return true;
        Sleep(50);
    } while (GetTickCount() - start < kWaitMs);
    return false;
}

bool WaitUntilGone(HWND window) {
    DWORD start = GetTickCount();
    while (IsWindow(window) && IsWindowVisible(window)) {
        if (GetTickCount() - start > kWaitMs) return false;
        Sleep(50);
    }
    return true;
}

}  // namespace

TEST(SdkTemplate, MemoWindowSavesAndReadsItsFile) {
    const std::string built = BuiltOutputPath("..\\sdk-template\\memo.dll");
    ASSERT_TRUE(FileExists(built)) << "the package test builds " << built;
    ProgramUnderTest program;
    ASSERT_TRUE(CopyFileA(built.c_str(), (program / "memo.dll").c_str(), FALSE));
    const std::string user = "sdk_" + std::to_string(GetCurrentProcessId());
    const std::string dataFolder = Documents() + "\\Almanook\\" + user;
    const std::string memoFile = dataFolder + "\\Tool_80\\memo.txt";
    const std::string settings = dataFolder + "\\Almanook.ini";

    // Register the user, then put the memo tool on the first button.
    PROCESS_INFORMATION first = program.Start();
    HWND launcher = LogIn(first, user, true);
    ASSERT_TRUE(launcher) << "no launcher after registration";
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    ASSERT_TRUE(ProgramUnderTest::WaitForExit(first, kWaitMs));
    ProgramUnderTest::Close(first);
    ASSERT_TRUE(WritePrivateProfileStringA("Main", "Plugin01", "128", settings.c_str()));

    PROCESS_INFORMATION run = program.Start();
    launcher = LogIn(run, user, false);
    ASSERT_TRUE(launcher);

    // The launcher brings the tool up; its window opens.
    PostMessageA(launcher, HM_OPENTOOL, kMemoToolId, 0);
    HWND memo = WaitForWindowTitled(run.dwProcessId, kMemoTitle, kWaitMs);
    ASSERT_TRUE(memo) << "the memo window did not open";
    HWND edit = FindWindowExA(memo, nullptr, "Edit", nullptr);
    ASSERT_TRUE(edit);
    EXPECT_EQ(WindowText(edit), "");

    // Closed by the user while the tool keeps running: the memo is saved.
    const std::string text = "買い物\r\nBuy apples";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageA(memo, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForFile(memoFile, text)) << memoFile;
    ASSERT_TRUE(WaitUntilGone(memo));
    EXPECT_FALSE(FileExists(memoFile + ".new"));
    EXPECT_NE(IniValue(settings, "MemoTemplate", "WndPosX"), "") << "the tool's own section holds its place";

    // Brought up again, the window shows the saved memo; a change made now is
    // saved when the program quits.
    PostMessageA(launcher, HM_OPENTOOL, kMemoToolId, 0);
    memo = WaitForWindowTitled(run.dwProcessId, kMemoTitle, kWaitMs);
    ASSERT_TRUE(memo);
    edit = FindWindowExA(memo, nullptr, "Edit", nullptr);
    ASSERT_TRUE(edit);
    EXPECT_EQ(WindowText(edit), text);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("at quit"));
    PostMessageA(launcher, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ProgramUnderTest::WaitForExit(run, kWaitMs));
    ProgramUnderTest::Close(run);
    std::string saved;
    EXPECT_TRUE(ReadFileBytes(memoFile, &saved));
    EXPECT_EQ(saved, "at quit");

    RemoveTree(dataFolder);
}
