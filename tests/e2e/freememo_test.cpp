// The free memo in the real program: put on the first button, text files
// imported through its menu and the common file dialog, found by the search
// window, a hit shown in the memo window, a memo exported and compared; a
// memo typed and the program killed 3 seconds later is on disk.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/tool_contract.h"
#include "kit/window/command_ids.h"
#include "program_under_test.h"
#include "resources/search_ids.h"
#include "scratch_folder.h"
#include "test_tool_files.h"
#include "tools/freememo/freememo_ids.h"
#include "window_finder.h"

namespace {

constexpr ToolId kFreeMemo = 23;
constexpr char kTitle[] = "フリーメモ";

std::string Bytes(const std::string& path) {
    std::string bytes;
    ReadFileBytes(path, &bytes);
    return bytes;
}

// The memo files of a folder (not the pin list or anything else).
std::vector<std::string> MemoFiles(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The program with freememo.dll beside it and a new user whose first button
// is the free memo.
class FreeMemoEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFileA(BuiltOutputPath("freememo.dll").c_str(), (program_ / "freememo.dll").c_str(), FALSE));
        WritePrivateProfileStringA("Main", "CloseBtnEnd", "1", user_.settings.c_str());
        WritePrivateProfileStringA("Main", "Plugin01", "23", user_.settings.c_str());
        memos_ = user_.dataFolder + "\\freememo";
    }
    void TearDown() override {
        ProgramUnderTest::Close(run_);
        RemoveTree(user_.dataFolder);
    }
    HWND StartAndOpenTheMemo() {
        run_ = program_.Start();
        launcher_ = RegisterAndLogIn(run_, user_.name, "memo pass");
        if (!launcher_) return nullptr;
        PostMessageA(launcher_, HM_OPENTOOL, kFreeMemo, 0);
        return WaitForWindowTitled(run_.dwProcessId, kTitle, kWaitMs);
    }
    // Fills the common file dialog of the program: into the folder first,
    // then the names (quoted when there are several), then OK.
    bool AnswerFileDialog(const std::vector<HWND>& known, const std::string& folder, const std::string& names) {
        HWND dialog = WaitForNewDialog(run_.dwProcessId, known, kWaitMs);
        if (!dialog) return false;
        HWND name = nullptr;
        if (!WaitFor([&] {
                HWND combo = FindWindowExA(GetDlgItem(dialog, 1148), nullptr, "ComboBox", nullptr);
                return (name = combo ? FindWindowExA(combo, nullptr, "Edit", nullptr) : nullptr) != nullptr;
            }))
            return false;
        if (!folder.empty()) {
            SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
            PressDialogButton(dialog, IDOK);
            const std::string last = folder.substr(folder.rfind('\\') + 1);
            if (!WaitFor([&] { return WindowText(GetDlgItem(dialog, 1137)) == last; })) return false;
        }
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(names.c_str()));
        PressDialogButton(dialog, IDOK);
        return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
    }

    ProgramUnderTest program_;
    TestUser user_ = PrepareUser("freememo");
    std::string memos_;
    PROCESS_INFORMATION run_ = {};
    HWND launcher_ = nullptr;
};

// Two files another program wrote: Shift-JIS and UTF-8 with a byte-order
// mark.
const std::string kTravelSjis = "\x97\xB7\x8D\x73\x82\xCC\x8F\x80\x94\xF5\r\n"
                                "\x83\x70\x83\x58\x83\x7C\x81\x5B\x83\x67\x81\x41\x83\x4A\x83\x81\x83\x89";
const std::string kTravelUtf8 = "\xE6\x97\x85\xE8\xA1\x8C\xE3\x81\xAE\xE6\xBA\x96\xE5\x82\x99\r\n"
                                "\xE3\x83\x91\xE3\x82\xB9\xE3\x83\x9D\xE3\x83\xBC\xE3\x83\x88\xE3\x80\x81"
                                "\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9";  // 旅行の準備 / パスポート、カメラ
const std::string kRecipe = "\xEF\xBB\xBF" "curry\r\nonions first";

TEST_F(FreeMemoEndToEnd, ImportedFoundByTheSearchWindowShownAndExported) {
    ScratchFolder files("memo_import");
    ASSERT_TRUE(WriteFileBytes(files / "travel.txt", kTravelSjis));
    ASSERT_TRUE(WriteFileBytes(files / "recipe.txt", kRecipe));
    HWND memo = StartAndOpenTheMemo();
    ASSERT_TRUE(memo) << "the memo window did not open";
    HWND text = GetDlgItem(memo, IDC_FREEMEMO_TEXT);
    ASSERT_TRUE(text);

    // Import both through the menu and the file dialog.
    std::vector<HWND> known = VisibleDialogs(run_.dwProcessId);
    PostMessageA(memo, WM_COMMAND, kCommandImport, 0);
    ASSERT_TRUE(AnswerFileDialog(known, files.Path(), "\"travel.txt\" \"recipe.txt\""));
    ASSERT_TRUE(WaitFor([&] { return MemoFiles(memos_).size() == 2; })) << "two memos in " << memos_;
    std::vector<std::string> contents;
    for (const std::string& name : MemoFiles(memos_)) {
        EXPECT_EQ(name.rfind("memo-", 0), 0u) << name;
        contents.push_back(Bytes(memos_ + "\\" + name));
    }
    std::sort(contents.begin(), contents.end());
    // Memos of the tool's own are UTF-8.
    EXPECT_EQ(contents, (std::vector<std::string>{"curry\r\nonions first", kTravelUtf8}));

    // A new, empty memo on show, so the hit must bring the other back.
    PostMessageA(memo, WM_COMMAND, kCommandNew, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowText(text).empty(); }));

    // The search window, from the launcher's button.
    ClickTrayIcons();
    ASSERT_TRUE(WaitUntil(Shown, launcher_));
    ClickButton(LauncherButton(launcher_, "Search"));
    HWND search = WaitForWindowTitled(run_.dwProcessId, "キーワード検索", kWaitMs);
    ASSERT_TRUE(search);
    HWND category = GetDlgItem(search, IDC_SEARCH_CATEGORY);
    EXPECT_EQ(WindowText(category), kTitle);
    // Half-width katakana find the full-width ones.
    HWND keyword = GetDlgItem(search, IDC_SEARCH_KEYWORD);
    SendMessageA(keyword, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ｶﾒﾗ"));
    SendMessageA(GetDlgItem(search, IDC_SEARCH_RUN), BM_CLICK, 0, 0);
    HWND count = GetDlgItem(search, IDC_SEARCH_HIT_COUNT);
    ASSERT_TRUE(WaitFor([&] {
        return WindowText(count) == "1件見つかりました。" && IsWindowEnabled(GetDlgItem(search, IDC_SEARCH_RUN));
    }, 10000)) << WindowText(count);
    EXPECT_EQ(RemoteListLines(GetDlgItem(search, IDC_SEARCH_HITS)),
              (std::vector<std::string>{"旅行の準備: 旅行の準備  パスポート、カメラ"}));

    // What the search window posts for a double-click on the hit.
    PostMessageA(memo, TM_SHOWSEARCHHIT, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowText(text) == "旅行の準備\r\nパスポート、カメラ"; })) << WindowText(text);

    // Export the memo on show, compared with its file.
    ScratchFolder out("memo_export");
    known = VisibleDialogs(run_.dwProcessId);
    PostMessageA(memo, WM_COMMAND, kCommandExport, 0);
    HWND question = WaitForNewDialog(run_.dwProcessId, known, kWaitMs);
    ASSERT_TRUE(question);
    EXPECT_NE(StaticTexts(question).find("選んだメモだけ"), std::string::npos) << StaticTexts(question);
    PressDialogButton(question, IDYES);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
    known = VisibleDialogs(run_.dwProcessId);
    ASSERT_TRUE(AnswerFileDialog(known, out.Path(), "travel copy.txt"));
    ASSERT_TRUE(WaitFor([&] { return FileExists(out / "travel copy.txt"); }));
    EXPECT_EQ(Bytes(out / "travel copy.txt"), kTravelUtf8);

    ASSERT_TRUE(QuitWithCloseButton(launcher_, run_));
    // The empty new memo left no file.
    EXPECT_EQ(MemoFiles(memos_).size(), 2u);
    EXPECT_NE(IniValue(user_.settings, "FreeMemo", "WndPosX"), "") << "the window's place is kept";
}

TEST_F(FreeMemoEndToEnd, AMemoTypedIsOnDiskWhenTheProgramIsKilledThreeSecondsLater) {
    HWND memo = StartAndOpenTheMemo();
    ASSERT_TRUE(memo);
    HWND text = GetDlgItem(memo, IDC_FREEMEMO_TEXT);
    ASSERT_TRUE(text);
    PostMessageA(memo, WM_COMMAND, kCommandNew, 0);
    const std::string typed = "killed after three seconds\rstill here";
    for (unsigned char c : typed) PostMessageA(text, WM_CHAR, c, 1);
    ASSERT_TRUE(WaitFor([&] { return WindowText(text) == "killed after three seconds\r\nstill here"; }, 5000));
    Sleep(3000);
    TerminateProcess(run_.hProcess, 9);
    ASSERT_TRUE(ProgramUnderTest::WaitForExit(run_, kWaitMs));
    std::vector<std::string> files = MemoFiles(memos_);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Bytes(memos_ + "\\" + files[0]), "killed after three seconds\r\nstill here");
    // Nothing half-written beside it.
    EXPECT_FALSE(FileExists(memos_ + "\\" + files[0] + ".new"));
}

// A double-click on a hit in the search window brings the tool up with that
// item.
TEST_F(FreeMemoEndToEnd, ADoubleClickOnAHitShowsTheMemo) {
    ASSERT_TRUE(CreateDirectoryA(memos_.c_str(), nullptr));
    ASSERT_TRUE(WriteFileBytes(memos_ + "\\a.txt", "first\r\napple pie"));
    ASSERT_TRUE(WriteFileBytes(memos_ + "\\b.txt", "second\r\nbanana"));
    HWND memo = StartAndOpenTheMemo();
    ASSERT_TRUE(memo);
    HWND text = GetDlgItem(memo, IDC_FREEMEMO_TEXT);
    PostMessageA(memo, WM_COMMAND, kCommandNew, 0);
    ASSERT_TRUE(WaitFor([&] { return WindowText(text).empty(); }));
    ClickTrayIcons();
    ASSERT_TRUE(WaitUntil(Shown, launcher_));
    ClickButton(LauncherButton(launcher_, "Search"));
    HWND search = WaitForWindowTitled(run_.dwProcessId, "キーワード検索", kWaitMs);
    ASSERT_TRUE(search);
    HWND keyword = GetDlgItem(search, IDC_SEARCH_KEYWORD);
    for (unsigned char c : std::string("banana")) PostMessageA(keyword, WM_CHAR, c, 1);
    ASSERT_TRUE(WaitFor([&] { return WindowText(keyword) == "banana"; }, 5000));
    SendMessageA(GetDlgItem(search, IDC_SEARCH_RUN), BM_CLICK, 0, 0);
    HWND hits = GetDlgItem(search, IDC_SEARCH_HITS);
    ASSERT_TRUE(WaitFor([&] { return RemoteListLines(hits).size() == 1; }, 10000));
    SendMessageA(hits, LB_SETCURSEL, 0, 0);
    PostMessageA(search, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_HITS, LBN_DBLCLK), reinterpret_cast<LPARAM>(hits));
    EXPECT_TRUE(WaitFor([&] { return WindowText(text) == "second\r\nbanana"; })) << WindowText(text);
}

}  // namespace
