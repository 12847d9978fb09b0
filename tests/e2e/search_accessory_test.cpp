// Drives Almanook.exe's search and accessory windows from outside: the
// launcher comes back from the notification area, its search button opens
// the search window, a keyword search lists the tool's hits and counts them,
// the accessory button opens the accessory window, and the close button
// quits with the places of both windows saved.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "program_under_test.h"
#include "resources/search_ids.h"
#include "scratch_folder.h"
#include "window_finder.h"

namespace {

constexpr char kSearchTitle[] = "キーワード検索";
constexpr char kAccessoryTitle[] = "ｱｸｾｻﾘｳｨﾝﾄﾞｳ";

void Type(HWND edit, const std::string& text) {
    for (char c : text) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

}  // namespace

TEST(SearchAndAccessories, AKeywordSearchListsTheToolsHitsAndTheWindowsArePlacedAndSaved) {
    ProgramUnderTest program;
    const TestUser testUser = PrepareUser("search");
    const std::string& user = testUser.name;
    const std::string& settings = testUser.settings;
    WritePrivateProfileStringA("Main", "CloseBtnEnd", "1", settings.c_str());
    WritePrivateProfileStringA("Main", "Plugin01", "20", settings.c_str());
    // It also offers the phone-number search, so the kind must be chosen.
    program.AddPlugin("memo.dll",
                      "ToolId=20\r\nDisplayName=メモ\r\nSearchCapability=1\r\n"
                      "Hits=りんごの買い物 3個|apple pie の作り方|果物屋 03-1234-5678\r\n");

    PROCESS_INFORMATION run = program.Start();
    HWND launcher = RegisterAndLogIn(run, user, "pass word");
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(WaitUntil(HiddenInTray, launcher)) << "the launcher did not hide";
    ASSERT_TRUE(ClickTrayIcons());
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(launcher) != FALSE; })) << "the launcher did not come back";

    // The search window, in the centre of the work area.
    HWND searchButton = LauncherButton(launcher, "Search");
    ASSERT_TRUE(searchButton);
    ClickButton(searchButton);
    HWND search = WaitForWindowTitled(run.dwProcessId, kSearchTitle, kWaitMs);
    ASSERT_TRUE(search) << "the search window did not open";
    EXPECT_EQ(GetWindow(search, GW_OWNER), launcher);
    RECT work, rect;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    ASSERT_TRUE(WaitFor([&] {
        GetWindowRect(search, &rect);
        return rect.left == work.right / 2 - (rect.right - rect.left) / 2;
    }, 5000));
    EXPECT_EQ(rect.top, work.bottom / 2 - (rect.bottom - rect.top) / 2);

    // The phone-number search first, then back to the keyword search.
    HWND byPhone = GetDlgItem(search, IDC_SEARCH_BY_PHONE);
    HWND byKeyword = GetDlgItem(search, IDC_SEARCH_BY_KEYWORD);
    ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(byPhone) != FALSE; }, 5000));
    SendMessageA(byPhone, BM_CLICK, 0, 0);
    SendMessageA(byKeyword, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(byKeyword, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(byPhone, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    HWND keyword = GetDlgItem(search, IDC_SEARCH_KEYWORD);
    Type(keyword, "apple");
    ASSERT_TRUE(WaitFor([&] { return WindowText(keyword) == "apple"; }, 5000)) << WindowText(keyword);
    HWND runButton = GetDlgItem(search, IDC_SEARCH_RUN);
    SendMessageA(runButton, BM_CLICK, 0, 0);

    HWND hits = GetDlgItem(search, IDC_SEARCH_HITS);
    HWND count = GetDlgItem(search, IDC_SEARCH_HIT_COUNT);
    // Idle again once the end notice came.
    ASSERT_TRUE(WaitFor([&] {
        return WindowText(count) == "3件見つかりました。" && IsWindowEnabled(runButton) &&
               !IsWindowEnabled(GetDlgItem(search, IDC_SEARCH_STOP));
    }, 10000)) << WindowText(count);
    EXPECT_EQ(RemoteListLines(hits),
              (std::vector<std::string>{"りんごの買い物 3個", "apple pie の作り方", "果物屋 03-1234-5678"}));
    std::string memo = Log(program, "memo");
    EXPECT_NE(memo.find("target=0 "), std::string::npos) << memo;  // the keyword search
    EXPECT_NE(memo.find("key=[apple]"), std::string::npos) << memo;

    // The accessory window, where the empty settings place it.
    HWND accessoryButton = LauncherButton(launcher, "DspAcc");
    ASSERT_TRUE(accessoryButton);
    ClickButton(accessoryButton);
    HWND accessory = WaitForWindowTitled(run.dwProcessId, kAccessoryTitle, kWaitMs);
    ASSERT_TRUE(accessory) << "the accessory window did not open";
    GetWindowRect(accessory, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    RECT client;
    GetClientRect(accessory, &client);
    EXPECT_EQ(client.right, 222);
    EXPECT_EQ(client.bottom, 316);
    RECT searchRect;
    GetWindowRect(search, &searchRect);

    ASSERT_TRUE(QuitWithCloseButton(launcher, run));
    ProgramUnderTest::Close(run);
    EXPECT_EQ(IniValue(settings, "Acc", "IsWindow"), "1");
    EXPECT_EQ(IniValue(settings, "Acc", "WndPosX"), "0");
    EXPECT_EQ(IniValue(settings, "Acc", "WndPosY"), "0");
    EXPECT_EQ(IniValue(settings, "Acc", "ActiveAcc"), "0");
    EXPECT_EQ(IniValue(settings, "GrepItem", "WndPosX"), std::to_string(searchRect.left));
    EXPECT_EQ(IniValue(settings, "GrepItem", "WndPosY"), std::to_string(searchRect.top));
    memo = Log(program, "memo");
    EXPECT_EQ(memo.substr(memo.size() - 11), "destroyed\r\n") << memo;

    RemoveTree(testUser.dataFolder);
}
