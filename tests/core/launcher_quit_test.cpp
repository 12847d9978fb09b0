// Quitting: the order of the steps, what reaches the disk, a close that
// arrives during a message box, and the end of the Windows session.
#include <windows.h>

#include <algorithm>
#include <string>

#include "launcher_fixture.h"
#include "resources/resource_ids.h"
#include "message_pump.h"
#include "window_finder.h"

namespace {
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
}  // namespace

TEST_F(LauncherTest, CloseQuitsOrMinimisesAsTheSettingSays) {
    for (const char* closeBtnEnd : {"1", "0"}) {
        SCOPED_TRACE(closeBtnEnd);
        StartAndStay({std::string("CloseBtnEnd=") + closeBtnEnd});
        Click(kCloseButton);
        if (closeBtnEnd[0] == '1') {
            EXPECT_TRUE(WaitDestroyed());
        } else {
            PumpMessages(100);
            EXPECT_TRUE(IsWindow(hwnd_));
            EXPECT_FALSE(IsWindowVisible(hwnd_));
            EXPECT_TRUE(window_->Tray()->Shown());
        }
        TearDown();
        RemoveTree(documents_ / "Almanook");
        DeleteFileA((plugins_ / "user.ini").c_str());
    }
}

TEST_F(LauncherTest, QuitSavesTheStackAsItWasWhenTheLauncherHid) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "ButtonImage=1"});
    StartAndStay({"Plugin01=20"});
    std::string recordBefore = AccountRecord();
    ASSERT_FALSE(recordBefore.empty());
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 17, 0);
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 20, 0);
    SendMessageA(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_FALSE(IsWindowVisible(hwnd_));
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 33, 0);  // hidden: the stack is locked
    SendMessageA(hwnd_, HM_TOOLCLOSED, 20, 0);

    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitDestroyed());
    EXPECT_EQ(IniValue("WindowStack"), "20,17,-1,-1,-1,");
    std::string recordAfter = AccountRecord();
    EXPECT_EQ(recordAfter.rfind("$pbkdf2-sha256$", 0), 0u) << recordAfter;
    EXPECT_NE(recordAfter, recordBefore);  // written again, with a fresh salt
    EXPECT_EQ(plugins_.Events("memo.dll").back(), "destroyed");
    EXPECT_FALSE(plugins_.IsLoaded("memo.dll"));
}

TEST_F(LauncherTest, ABusyToolRefusesTheQuitAndASecondCloseMeanwhileIsIgnored) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Busy=1"});
    StartAndStay({"Plugin01=20"});
    MessageBoxAnswerer refusal(IDOK);
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);  // handled inside the refusal's box
    PumpUntil([&] { return false; }, 300);
    ASSERT_TRUE(refusal.Wait());
    EXPECT_EQ(refusal.Text(), "ﾒｯｾｰｼﾞﾎﾞｯｸｽまたは設定画面を表示中のﾂｰﾙがあるため終了できませんでした。");
    // The second close is not kept for later: no second refusal comes.
    MessageBoxAnswerer second(IDOK, 2000);
    PumpMessages(500);
    EXPECT_FALSE(second.Wait());
    EXPECT_TRUE(IsWindow(hwnd_));
    EXPECT_TRUE(plugins_.IsLoaded("memo.dll"));

    // Once the tool is free, the next close quits.
    ToolFields(window_->Host().Registry().FindTool(20))->busy = 0;
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitDestroyed());
}

TEST_F(LauncherTest, ACloseDuringAMessageBoxWaitsForTheBoxToEnd) {
    ScratchFolder files("files");
    ASSERT_TRUE(WriteFileBytes(files / "odd.zzq", "x"));
    StartAndStay({"AppPath01=" + (files / "odd.zzq")});
    actions_.openResult = 31;
    // The close arrives while the launcher's message box runs its loop.
    actions_.duringOpen = [this] { PostMessageA(hwnd_, WM_CLOSE, 0, 0); };
    MessageBoxAnswerer answer(IDOK);
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_LAUNCHER_FIRST, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindow(hwnd_));  // still there when the box returned
    ASSERT_TRUE(answer.Wait());
    EXPECT_TRUE(WaitDestroyed());  // and the quit followed
    EXPECT_EQ(IniValue("WindowStack"), "-1,-1,-1,-1,-1,");
}

TEST_F(LauncherTest, TheSessionsEndSavesEverythingAndShutsToolsDown) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Busy=1", "Window=start"});
    StartAndStay({"Plugin01=20"});
    std::string recordBefore = AccountRecord();
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 20, 0);

    EXPECT_EQ(SendMessageA(hwnd_, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(plugins_.IsLoaded("memo.dll"));  // asking changes nothing
    SendMessageA(hwnd_, WM_ENDSESSION, TRUE, 0);
    // Busy or not, the tool is shut down; the account and the stack are saved.
    std::vector<std::string> events = plugins_.Events("memo.dll");
    EXPECT_TRUE(Contains(events, "quit"));
    EXPECT_EQ(events.back(), "destroyed");
    EXPECT_FALSE(plugins_.IsLoaded("memo.dll"));
    EXPECT_EQ(IniValue("WindowStack"), "20,-1,-1,-1,-1,");
    EXPECT_NE(AccountRecord(), recordBefore);
    EXPECT_FALSE(window_->HasToolHost());
    EXPECT_FALSE(window_->Tray()->Shown());
    // What follows the session's end: messages and the close end quietly.
    EXPECT_EQ(SendMessageA(hwnd_, HM_TOOLACTIVATED, 20, 0), 0);
    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitDestroyed());
}
