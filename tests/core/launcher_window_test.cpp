// The launcher's window: its buttons, their tooltips, the skins' painting,
// the launcher buttons and the keys that must not end it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <kestro/kes_button.h>

#include "core/tool_loading.h"
#include "launcher_fixture.h"
#include "message_pump.h"
#include "resources/resource_ids.h"
#include "resources/skin_table.h"
#include "window_finder.h"

namespace {

// The test tool's launcher picture with "ButtonImage=1": red on its square.
constexpr COLORREF kTestToolPictureColour = RGB(255, 0, 0);

struct ExpectedButton {
    LauncherButton which;
    const char* text;
    RECT rect;
    bool enabled;
    const char* tooltip;
};

}  // namespace

TEST_F(LauncherTest, ButtonsAreWhereTheyBelongWithIdZero) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "DisplayName=メモ帳", "ButtonImage=1"});
    StartAndStay({"Plugin02=20", "Plugin04=33"});

    const ExpectedButton expected[] = {
        {kPlugin1, "-", {18, 58, 50, 90}, false, "(none)"},
        {kPlugin2, "Plugin2", {54, 58, 86, 90}, true, "メモ帳"},
        {kPlugin3, "-", {90, 58, 122, 90}, false, "(none)"},
        {kPlugin4, "-", {126, 58, 158, 90}, false, "(none)"},  // no tool carries 33
        {kPlugin5, "-", {162, 58, 194, 90}, false, "(none)"},
        {kSearchButton, "Search", {18, 108, 50, 140}, true, "ﾐﾙﾈｱ検索"},
        {kSettingButton, "Setting", {54, 108, 86, 140}, true, "ﾐﾙﾈｱ設定ﾒﾆｭｰ"},
        {kDspAccButton, "DspAcc", {90, 108, 122, 140}, true, "ｱｸｾｻﾘｳｨﾝﾄﾞｳ表示"},
        {kHelpButton, "Help", {126, 108, 158, 140}, true, "ﾐﾙﾈｱﾍﾙﾌﾟ"},
        {kCloseButton, "Close", {162, 108, 194, 140}, true, "ﾐﾙﾈｱ最小化"},
        {kSysBtn1, "SysBtn1", {14, 9, 36, 23}, true, "Windowsﾛｸﾞｵﾌ"},
        {kSysBtn2, "SysBtn2", {14, 24, 36, 38}, true, "ｽﾘｰﾝｾｰﾊﾞｰ"},
    };
    for (const ExpectedButton& button : expected) {
        SCOPED_TRACE(button.text);
        HWND control = ButtonWindow(button.which);
        ASSERT_TRUE(IsWindow(control));
        EXPECT_EQ(ClassName(control), "KESBUTTON");
        EXPECT_EQ(GetDlgCtrlID(control), 0);
        EXPECT_EQ(WindowText(control), button.text);
        RECT rect = RectInParent(control);
        EXPECT_EQ(rect.left, button.rect.left);
        EXPECT_EQ(rect.top, button.rect.top);
        EXPECT_EQ(rect.right, button.rect.right);
        EXPECT_EQ(rect.bottom, button.rect.bottom);
        EXPECT_EQ(IsWindowEnabled(control) != FALSE, button.enabled);
        EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, control), button.tooltip);
    }

    // The tool's own picture shows on its button: red where its mask is white.
    HWND memo = ButtonWindow(kPlugin2);
    InvalidateRect(memo, nullptr, TRUE);
    UpdateWindow(memo);
    EXPECT_EQ(ClientPixel(memo, 15, 15), kTestToolPictureColour);

    // The window: 224 x 152 at (0, 0), titled, with the launcher panel and
    // launcher buttons moved into place and button 6 never shown.
    RECT frame;
    GetWindowRect(hwnd_, &frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right - frame.left, 224);
    EXPECT_EQ(frame.bottom - frame.top, 152);
    EXPECT_EQ(WindowText(hwnd_), kMainWindowTitle);
    RECT panel = RectInParent(GetDlgItem(hwnd_, IDC_LAUNCHER_PANEL));
    EXPECT_EQ(panel.left, 59);
    EXPECT_EQ(panel.top, 8);
    EXPECT_EQ(panel.right - panel.left, 149);
    EXPECT_EQ(panel.bottom - panel.top, 32);
    for (int n = 1; n <= 5; ++n) {
        RECT launcher = RectInParent(GetDlgItem(hwnd_, IDC_LAUNCHER_FIRST + n - 1));
        EXPECT_EQ(launcher.left, 67 + 28 * (n - 1)) << n;
        EXPECT_EQ(launcher.top, 12) << n;
        EXPECT_EQ(launcher.right - launcher.left, 24) << n;
    }
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd_, IDC_LAUNCHER_LAST)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd_, IDC_LAUNCHER_LAST)));
    LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
    EXPECT_FALSE(style & WS_CAPTION & ~WS_BORDER);
    EXPECT_TRUE(GetWindowLongA(hwnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

    // The program icon is the window's big and small icon and its drag icon.
    LRESULT big = SendMessageA(hwnd_, WM_GETICON, ICON_BIG, 0);
    EXPECT_NE(big, 0);
    EXPECT_EQ(SendMessageA(hwnd_, WM_GETICON, ICON_SMALL, 0), big);
    EXPECT_EQ(SendMessageA(hwnd_, WM_QUERYDRAGICON, 0, 0), big);

    // One tooltip for all buttons: shown even when the launcher is inactive,
    // after a second's pause.
    EXPECT_TRUE(GetWindowLongA(window_->Tooltip(), GWL_STYLE) & TTS_ALWAYSTIP);
    EXPECT_EQ(SendMessageA(window_->Tooltip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 1000);
}

TEST_F(LauncherTest, ToolButtonsFollowAReload) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "DisplayName=メモ帳", "ButtonImage=1"});
    StartAndStay({"Plugin01=20", "Plugin03=20"});
    // The same tool in two slots shows on both.
    EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, ButtonWindow(kPlugin1)), "メモ帳");
    EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, ButtonWindow(kPlugin3)), "メモ帳");

    std::string ini = std::string(window_->Host().DataFolder().c_str()) + "\\Almanook.ini";
    WritePrivateProfileStringA("Main", "Plugin01", "-1", ini.c_str());
    WritePrivateProfileStringA("Main", "Plugin03", "-1", ini.c_str());
    ReloadTools(*window_);
    window_->RefreshToolButtons();
    EXPECT_FALSE(plugins_.IsLoaded("memo.dll"));
    for (LauncherButton slot : {kPlugin1, kPlugin3}) {
        HWND control = ButtonWindow(slot);
        EXPECT_EQ(WindowText(control), "-");
        EXPECT_FALSE(IsWindowEnabled(control));
        EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, control), "(none)");
        // Repainting after the tool's pictures were freed draws the caption.
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
        EXPECT_NE(ClientPixel(control, 15, 15), kTestToolPictureColour);
    }
}

TEST_F(LauncherTest, TooltipsOfCloseAndSysBtn1FollowTheFile) {
    struct Case {
        const char* closeBtnEnd;
        const char* fixedWindow;
        const char* closeTip;
        const char* sysBtn1Tip;
    };
    const Case cases[] = {
        {"0", "0", "ﾐﾙﾈｱ最小化", "Windowsﾛｸﾞｵﾌ"},
        {"1", "0", "ﾐﾙﾈｱ終了", "Windowsﾛｸﾞｵﾌ"},
        {"0", "1", "ﾐﾙﾈｱ最小化", "Windows終了"},
        {"1", "1", "ﾐﾙﾈｱ終了", "Windows終了"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.closeBtnEnd) + c.fixedWindow);
        StartAndStay({std::string("CloseBtnEnd=") + c.closeBtnEnd, std::string("FixedWindow=") + c.fixedWindow});
        EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, ButtonWindow(kCloseButton)), c.closeTip);
        EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, ButtonWindow(kSysBtn1)), c.sysBtn1Tip);
        TearDown();
        RemoveTree(documents_ / "Almanook");
        DeleteFileA((plugins_ / "user.ini").c_str());
    }
}

TEST_F(LauncherTest, SkinsPaintTheirPatternStripsAndPanel) {
    struct Case {
        std::string skin;
        int row;  // the row drawn
    };
    std::vector<Case> cases;
    for (int skin = 0; skin < kSkinCount; ++skin) cases.push_back({std::to_string(skin), skin});
    // Outside the table (the settings dialog writes -1; a hand-edited file
    // anything): skin 0.
    for (const char* unknown : {"11", "-1", "abc"}) cases.push_back({unknown, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        StartAndStay({"WallPaper=" + c.skin});
        const SkinRow& row = kSkinTable[c.row];
        InvalidateRect(hwnd_, nullptr, TRUE);
        UpdateWindow(hwnd_);
        PumpMessages(50);
        auto pattern = [&](int x, int y) { return ResourcePixel(row.pattern, x % row.patternWidth, y % row.patternHeight); };
        // Inside the launcher panel, between its edge and the first button.
        EXPECT_EQ(ClientPixel(hwnd_, 63, 24), row.panelColour);
        // Pattern tiled from (0, 0) where nothing covers it.
        for (POINT at : {POINT{215, 48}, POINT{3, 148}, POINT{120, 100}})
            EXPECT_EQ(ClientPixel(hwnd_, at.x, at.y), pattern(at.x, at.y)) << at.x << "," << at.y;
        // The strips and the frame: their picture where the mask is white,
        // the pattern where it is black.
        EXPECT_EQ(ClientPixel(hwnd_, 2 + 205, 54 + 10), ResourcePixel(row.stripFirst, 205, 10));
        EXPECT_EQ(ClientPixel(hwnd_, 2 + 205, 104 + 30), ResourcePixel(row.stripFirst, 205, 30));
        EXPECT_EQ(ClientPixel(hwnd_, 2, 54), pattern(2, 54));
        EXPECT_EQ(ClientPixel(hwnd_, 2 + 3, 4 + 3), ResourcePixel(row.frameFirst, 3, 3));
        EXPECT_EQ(ClientPixel(hwnd_, 2 + 45, 4 + 39), pattern(2 + 45, 4 + 39));
        SaveWindowPicture(hwnd_, "launcher_skin_" + c.skin + ".bmp");
        TearDown();
        RemoveTree(documents_ / "Almanook");
        DeleteFileA((plugins_ / "user.ini").c_str());
    }
}

TEST_F(LauncherTest, LauncherButtonsShowFilesTheShellKnows) {
    ScratchFolder files("files");
    ASSERT_TRUE(WriteFileBytes(files / "notes.txt", "x"));
    ASSERT_TRUE(WriteFileBytes(files / "odd.zzq", "x"));
    StartAndStay({"AppPath01=" + (files / "notes.txt"), "AppPath02=" + (files / "missing.txt"),
                  "AppPath03=" + (files / "odd.zzq"), "AppPath06=" + (files / "notes.txt")});

    HWND first = GetDlgItem(hwnd_, IDC_LAUNCHER_FIRST);
    EXPECT_TRUE(IsWindowEnabled(first));
    EXPECT_NE(SendMessageA(first, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, first).rfind("notes", 0), 0u);
    HWND missing = GetDlgItem(hwnd_, IDC_LAUNCHER_FIRST + 1);
    EXPECT_FALSE(IsWindowEnabled(missing));
    EXPECT_EQ(SendMessageA(missing, BM_GETIMAGE, IMAGE_ICON, 0), 0);
    EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, missing), "(none)");
    HWND empty = GetDlgItem(hwnd_, IDC_LAUNCHER_FIRST + 3);
    EXPECT_FALSE(IsWindowEnabled(empty));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd_, IDC_LAUNCHER_LAST)));  // "AppPath06" never shows

    // A click opens the file with the default verb, without activation, and
    // the launcher hides half a second later.
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_LAUNCHER_FIRST, BN_CLICKED), reinterpret_cast<LPARAM>(first));
    ASSERT_EQ(actions_.calls.size(), 1u);
    EXPECT_EQ(actions_.calls[0], "open (default) " + (files / "notes.txt") + " " + std::to_string(SW_SHOWNOACTIVATE));
    DWORD start = GetTickCount();
    EXPECT_TRUE(WaitHidden());
    EXPECT_GE(GetTickCount() - start, 400u);

    // A file the shell cannot open: the message, with an empty caption.
    actions_.openResult = 31;
    MessageBoxAnswerer answer(IDOK);
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_LAUNCHER_FIRST + 2, BN_CLICKED), 0);
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(answer.Text(), "登録されたファイルは起動できません！\n設定を確認して下さい。");
    EXPECT_EQ(answer.Caption(), "");

    // The sixth launcher command opens "AppPath06", though its button never shows.
    actions_.openResult = 42;
    size_t calls = actions_.calls.size();
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_LAUNCHER_LAST, BN_CLICKED), 0);
    ASSERT_EQ(actions_.calls.size(), calls + 1);
    EXPECT_EQ(actions_.calls.back(), "open (default) " + (files / "notes.txt") + " " + std::to_string(SW_SHOWNOACTIVATE));

    // A command for an empty slot opens nothing.
    calls = actions_.calls.size();
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_LAUNCHER_FIRST + 3, BN_CLICKED), 0);
    EXPECT_EQ(actions_.calls.size(), calls);
}

namespace {
// What a control shows on the screen, pixel by pixel.
std::vector<COLORREF> ShownPixels(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(control);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(control, dc);
    return pixels;
}
}  // namespace

// A launcher button shows its program's icon after every paint of the
// launcher, whatever repaints first: the launcher itself, the panel behind
// the buttons, or all of them when the launcher comes back or changes skin.
TEST_F(LauncherTest, LauncherButtonsShowTheirIconAtEveryPaint) {
    ScratchFolder files("files");
    ASSERT_TRUE(WriteFileBytes(files / "notes.txt", "x"));
    StartAndStay({"AppPath01=" + (files / "notes.txt"), "WallPaper=0"});
    std::string ini = std::string(window_->Host().DataFolder().c_str()) + "\\Almanook.ini";
    HWND first = GetDlgItem(hwnd_, IDC_LAUNCHER_FIRST);
    HWND panel = GetDlgItem(hwnd_, IDC_LAUNCHER_PANEL);
    ASSERT_NE(SendMessageA(first, BM_GETIMAGE, IMAGE_ICON, 0), 0);

    // The icon as the button draws it on its own: more than the plain face.
    RedrawWindow(first, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::vector<COLORREF> withIcon = ShownPixels(first);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const auto iconPixels = std::count_if(withIcon.begin(), withIcon.end(), [face](COLORREF c) { return c != face; });
    ASSERT_GT(iconPixels, 40);

    struct Case {
        const char* name;
        std::function<void()> repaint;
    };
    const Case cases[] = {
        {"the launcher repainted", [&] { InvalidateRect(hwnd_, nullptr, TRUE); }},
        {"the panel repainted", [&] { InvalidateRect(panel, nullptr, TRUE); }},
        {"hidden into the notification area and back",
         [&] {
             SendMessageA(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
             PumpMessages(50);
             SendMessageA(hwnd_, HM_TRAYICON, 1, WM_LBUTTONDOWN);
         }},
        {"a new skin",
         [&] {
             WritePrivateProfileStringA("Main", "WallPaper", "5", ini.c_str());
             window_->ApplyConfirmedSettings();
         }},
    };
    for (const Case& c : cases) {
        c.repaint();
        UpdateWindow(hwnd_);
        PumpMessages(100);
        ASSERT_TRUE(IsWindowVisible(hwnd_)) << c.name;
        EXPECT_TRUE(ShownPixels(first) == withIcon) << c.name << ": the icon is gone or changed";
    }
}

namespace {
// Keys that reach the focused button, recorded by a window procedure put in
// front of the button's own.
std::vector<WPARAM> keysSeen;
WNDPROC buttonProcedure = nullptr;
LRESULT CALLBACK RecordKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_CHAR) keysSeen.push_back(wParam);
    return CallWindowProcA(buttonProcedure, window, message, wParam, lParam);
}
}  // namespace

TEST_F(LauncherTest, EnterNeverReachesTheLauncherAndEscapeEndsNothing) {
    StartAndStay();
    HWND focus = ButtonWindow(kSearchButton);
    keysSeen.clear();
    buttonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(focus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordKeys)));
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE), WPARAM('A')}) {
        PostMessageA(focus, WM_KEYDOWN, key, 0x00000001);
        PostMessageA(focus, WM_CHAR, key, 0x00000001);
        PostMessageA(hwnd_, WM_KEYDOWN, key, 0x00000001);
    }
    // The dialog manager's own loop, as the modal run has it.
    PumpUntil([&] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!IsDialogMessageA(hwnd_, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        return false;
    }, 300);
    SetWindowLongPtrA(focus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProcedure));
    auto seen = [](WPARAM key) { return std::find(keysSeen.begin(), keysSeen.end(), key) != keysSeen.end(); };
    EXPECT_FALSE(seen(VK_RETURN));
    EXPECT_TRUE(seen(VK_ESCAPE));
    EXPECT_TRUE(seen('A'));
    EXPECT_TRUE(IsWindow(hwnd_));
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_TRUE(actions_.calls.empty());
}

TEST_F(LauncherTest, ConfirmedSettingsRestyleTheLauncherAndFreeTheOldSkin) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "DisplayName=メモ帳", "ButtonImage=1"});
    StartAndStay({"Plugin01=20", "WallPaper=0", "CloseBtnEnd=0"});
    std::string ini = std::string(window_->Host().DataFolder().c_str()) + "\\Almanook.ini";
    const SkinRow& pink = kSkinTable[5];
    for (int round = 0; round < 4; ++round) {
        HBRUSH oldBrush = window_->Skin()->PanelBrush();
        HBITMAP oldBackground = window_->Skin()->ButtonBackground();
        ASSERT_NE(GetObjectType(oldBrush), 0u);
        ASSERT_NE(GetObjectType(oldBackground), 0u);
        bool even = round % 2 == 0;
        WritePrivateProfileStringA("Main", "WallPaper", even ? "5" : "0", ini.c_str());
        WritePrivateProfileStringA("Main", "CloseBtnEnd", even ? "1" : "0", ini.c_str());
        WritePrivateProfileStringA("Main", "Plugin01", even ? "-1" : "20", ini.c_str());
        window_->ApplyConfirmedSettings();
        UpdateWindow(hwnd_);
        PumpMessages(50);
        const SkinRow& row = even ? pink : kSkinTable[0];
        EXPECT_EQ(ClientPixel(hwnd_, 63, 24), row.panelColour) << round;
        EXPECT_EQ(ClientPixel(hwnd_, 215, 48), ResourcePixel(row.pattern, 215 % row.patternWidth, 48 % row.patternHeight))
            << round;
        EXPECT_EQ(TooltipOf(window_->Tooltip(), hwnd_, ButtonWindow(kCloseButton)), even ? "ﾐﾙﾈｱ終了" : "ﾐﾙﾈｱ最小化");
        EXPECT_EQ(WindowText(ButtonWindow(kPlugin1)), even ? "-" : "Plugin1") << round;
        EXPECT_EQ(plugins_.IsLoaded("memo.dll"), !even) << round;
        EXPECT_EQ(window_->Settings().closeQuits, even);
        // The replaced skin's pictures and brush are gone.
        ASSERT_NE(window_->Skin()->PanelBrush(), oldBrush);
        ASSERT_NE(window_->Skin()->ButtonBackground(), oldBackground);
        EXPECT_EQ(GetObjectType(oldBrush), 0u) << round;
        EXPECT_EQ(GetObjectType(oldBackground), 0u) << round;
    }
}
