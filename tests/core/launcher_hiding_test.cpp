// Hiding into the notification area and coming back, the system commands,
// and the two system buttons.
#include <windows.h>

#include <string>
#include <vector>

#include "launcher_fixture.h"
#include "message_pump.h"
#include "resources/settings_ids.h"
#include "test_tool_files.h"
#include "window_finder.h"

namespace {
RECT CornerOfWorkArea() {
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return {work.right - 225, work.bottom - 153, work.right - 1, work.bottom - 1};
}

// The shell answers a change of an icon only while the icon exists.
bool IconPresent(const TrayIcon* tray) {
    NOTIFYICONDATAA record = tray->Record();
    return Shell_NotifyIconA(NIM_MODIFY, &record) != FALSE;
}
}  // namespace

TEST_F(LauncherTest, HidesIntoTheNotificationAreaShortlyAfterStart) {
    DWORD start = GetTickCount();
    Start();
    const NOTIFYICONDATAA& tray = window_->Tray()->Record();
    EXPECT_EQ(tray.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
    EXPECT_EQ(tray.hWnd, hwnd_);
    EXPECT_EQ(tray.uID, 1u);
    EXPECT_EQ(tray.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON));  // no tooltip text
    EXPECT_EQ(tray.uCallbackMessage, HM_TRAYICON);
    ICONINFO iconInfo = {};
    ASSERT_TRUE(GetIconInfo(tray.hIcon, &iconInfo));
    BITMAP iconMask = {};
    GetObjectA(iconInfo.hbmMask, sizeof iconMask, &iconMask);
    EXPECT_EQ(iconMask.bmWidth, 16);  // the program icon at 16 x 16
    if (iconInfo.hbmColor) DeleteObject(iconInfo.hbmColor);
    DeleteObject(iconInfo.hbmMask);
    EXPECT_FALSE(IconPresent(window_->Tray()));
    ASSERT_TRUE(WaitHidden());
    EXPECT_GE(GetTickCount() - start, 90u);
    EXPECT_TRUE(IconPresent(window_->Tray()));
    EXPECT_TRUE(window_->Host().Stack().Locked());
    EXPECT_EQ(window_->CurrentVisibility(), Visibility::kMinimised);

    // Activations while hidden leave the stack alone.
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 17, 0);
    EXPECT_EQ(window_->Host().GetStackEntry(0), kNoToolId);

    // The icon goes with the window.
    NOTIFYICONDATAA record = window_->Tray()->Record();
    window_->DestroyWindow();
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &record));
}

TEST_F(LauncherTest, TheIconsLeftClickBringsTheLauncherToTheCorner) {
    Start();
    ASSERT_TRUE(WaitHidden());
    // Another icon id, or another mouse message, changes nothing.
    struct Ignored {
        WPARAM id;
        LPARAM mouse;
    };
    for (Ignored ignored : {Ignored{2, WM_LBUTTONDOWN}, Ignored{0, WM_LBUTTONDBLCLK}, Ignored{1, WM_MOUSEMOVE},
                            Ignored{1, WM_LBUTTONUP}, Ignored{1, WM_MBUTTONDOWN}}) {
        EXPECT_EQ(SendMessageA(hwnd_, HM_TRAYICON, ignored.id, ignored.mouse), 0);
        PumpMessages(20);
        EXPECT_FALSE(IsWindowVisible(hwnd_)) << ignored.id << " " << ignored.mouse;
    }

    EXPECT_EQ(SendMessageA(hwnd_, HM_TRAYICON, 1, WM_LBUTTONDOWN), 0);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    RECT rect, corner = CornerOfWorkArea();
    GetWindowRect(hwnd_, &rect);
    EXPECT_EQ(rect.left, corner.left);
    EXPECT_EQ(rect.top, corner.top);
    EXPECT_EQ(rect.right, corner.right);
    EXPECT_EQ(rect.bottom, corner.bottom);
    EXPECT_FALSE(window_->Host().Stack().Locked());
    EXPECT_EQ(window_->CurrentVisibility(), Visibility::kRestored);

    // A second click only brings it forward: the restore's work is not redone.
    window_->Host().Stack().SetLocked(true);
    SendMessageA(hwnd_, HM_TRAYICON, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_TRUE(window_->Host().Stack().Locked());
    window_->Host().Stack().SetLocked(false);

    // The close button (minimising) hides it again at once; the icon stays.
    Click(kCloseButton);
    EXPECT_FALSE(IsWindowVisible(hwnd_));
    EXPECT_TRUE(IsWindow(hwnd_));
    EXPECT_TRUE(IconPresent(window_->Tray()));
}

TEST_F(LauncherTest, SystemCommandsMinimiseRestoreAndIgnoreTheRest) {
    StartAndStay();
    struct Case {
        WPARAM command;
        bool visibleAfter;
    };
    // Low four bits are cleared before the command is compared.
    const Case cases[] = {{SC_MOVE, true},     {SC_SIZE, true},       {SC_MAXIMIZE, true}, {SC_KEYMENU, true},
                          {SC_MINIMIZE | 3, false}, {SC_MINIMIZE, false}, {SC_RESTORE | 2, true}};
    for (const Case& c : cases) {
        SendMessageA(hwnd_, WM_SYSCOMMAND, c.command, 0);
        if (c.command == (SC_RESTORE | 2)) ShowWindow(hwnd_, SW_SHOW);
        PumpMessages(20);
        EXPECT_EQ(IsWindowVisible(hwnd_) != FALSE, c.visibleAfter) << std::hex << c.command;
        EXPECT_TRUE(IsWindow(hwnd_));
    }
    RECT rect, corner = CornerOfWorkArea();
    GetWindowRect(hwnd_, &rect);
    EXPECT_EQ(rect.left, corner.left);

    // The system menu: the version item added, maximise and size removed.
    HMENU menu = GetSystemMenu(hwnd_, FALSE);
    ASSERT_TRUE(menu);
    char text[128] = "";
    EXPECT_GT(GetMenuStringA(menu, kAboutCommand, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "Almanook のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    EXPECT_EQ(GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // SC_CLOSE closes like the close message.
    SendMessageA(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitDestroyed());
}

TEST_F(LauncherTest, WithoutTrayTheLauncherStaysInSight) {
    Start({"SysTrayOut=1"});
    PumpMessages(400);  // the hide after start has come and gone
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_FALSE(window_->Tray()->Shown());
    EXPECT_FALSE(window_->Host().Stack().Locked());
    EXPECT_EQ(window_->CurrentVisibility(), Visibility::kMinimised);
    // Nor does the close button hide it.
    SendMessageA(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
    Click(kCloseButton);
    PumpMessages(100);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_FALSE(window_->Tray()->Shown());
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 17, 0);
    EXPECT_EQ(window_->Host().GetStackEntry(0), 17);
}

TEST_F(LauncherTest, LeavingWindowsAsksTheSystemAndQuitsOrSaysWhy) {
    struct Case {
        const char* fixedWindow;
        bool accepted;
        const char* call;
    };
    const Case cases[] = {
        {"0", true, "leave log-off"},
        {"1", true, "leave power-off"},
        {"0", false, "leave log-off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixedWindow) + (c.accepted ? " accepted" : " refused"));
        StartAndStay({std::string("FixedWindow=") + c.fixedWindow});
        actions_.calls.clear();
        actions_.leaveAccepted = c.accepted;
        if (c.accepted) {
            Click(kSysBtn1);
            EXPECT_EQ(actions_.calls, (std::vector<std::string>{c.call}));
            EXPECT_TRUE(WaitDestroyed());  // a normal quit follows
            EXPECT_EQ(IniValue("WindowStack"), "-1,-1,-1,-1,-1,");
        } else {
            MessageBoxAnswerer answer(IDOK);
            Click(kSysBtn1);
            ASSERT_TRUE(answer.Wait());
            EXPECT_EQ(answer.Text(), "権限がないため、Windowsを終了できません。");
            EXPECT_EQ(answer.Caption(), "Almanook");
            PumpMessages(100);
            EXPECT_EQ(actions_.calls, (std::vector<std::string>{c.call}));
            EXPECT_TRUE(IsWindow(hwnd_));
        }
        TearDown();
        RemoveTree(documents_ / "Almanook");
        DeleteFileA((plugins_ / "user.ini").c_str());
    }
}

TEST_F(LauncherTest, TheScreenSaverButtonHidesAndStartsIt) {
    StartAndStay();
    Click(kSysBtn2);
    PumpMessages(50);
    EXPECT_EQ(actions_.calls, (std::vector<std::string>{"screen-saver"}));
    EXPECT_FALSE(IsWindowVisible(hwnd_));
    // Hidden through its own minimise, not merely made invisible.
    EXPECT_EQ(window_->CurrentVisibility(), Visibility::kMinimised);
}

TEST(HelpAddress, RelativePathsAreTakenFromTheProgramFolder) {
    struct Case {
        const char* configured;
        const char* expected;
    };
    const Case cases[] = {
        {"help/index.html", "C:\\prog\\help\\index.html"},
        {"guide\\start.html", "C:\\prog\\guide\\start.html"},
        {"https://example.org/almanook/help", "https://example.org/almanook/help"},
        {"D:\\manual\\index.html", "D:\\manual\\index.html"},
        {"\\\\server\\share\\help.html", "\\\\server\\share\\help.html"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ResolveHelpAddress(c.configured, AnsiString("C:\\prog\\")).c_str(), c.expected) << c.configured;
}

TEST_F(LauncherTest, HelpHidesAndOpensTheGuideInTheProgramFolder) {
    StartAndStay();
    Click(kHelpButton);
    PumpMessages(50);
    EXPECT_EQ(actions_.calls,
              (std::vector<std::string>{"open open " + plugins_.WithSlash() + "help\\index.html " +
                                        std::to_string(SW_SHOWNORMAL)}));
    EXPECT_FALSE(IsWindowVisible(hwnd_));
}

// A guide the shell cannot open is reported, with the address it tried; the
// launcher hides all the same.
TEST_F(LauncherTest, HelpThatCannotBeOpenedSaysSo) {
    StartAndStay();
    const std::string guide = plugins_.WithSlash() + "help\\index.html";
    struct Case {
        const char* name;
        INT_PTR shellAnswer;
        bool told;
    };
    const Case cases[] = {
        {"a missing file", SE_ERR_FNF, true},
        {"no program for the address", SE_ERR_NOASSOC, true},
        {"out of memory", 0, true},
        {"opened", 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMessageA(hwnd_, HM_TRAYICON, 1, WM_LBUTTONDOWN);
        PumpMessages(20);
        actions_.openResult = c.shellAnswer;
        actions_.calls.clear();
        MessageBoxAnswerer answer(IDOK, c.told ? 15000 : 1500);
        Click(kHelpButton);
        EXPECT_EQ(answer.Wait(), c.told);
        PumpMessages(50);
        if (c.told) {
            EXPECT_EQ(answer.Text(), "ヘルプを開けませんでした。\n" + guide);
            EXPECT_EQ(answer.Caption(), "Almanook");
        }
        EXPECT_EQ(actions_.calls.size(), 1u);
        EXPECT_FALSE(IsWindowVisible(hwnd_));
        EXPECT_TRUE(IsWindowEnabled(hwnd_));
    }
}

namespace {
// The shipped guide, in the program's code page.
std::string GuideText() {
    std::string utf8;
    if (!ReadFileBytes(BuiltOutputPath("help\\index.html"), &utf8)) return "";
    int wideLength = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wideLength);
    int length = WideCharToMultiByte(932, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(932, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
    return text;
}

INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
}  // namespace

// The guide describes a choice of the main settings dialog exactly when the
// dialog shows it to the user.
TEST(HelpGuide, DescribesTheMainSettingsTheDialogShows) {
    const std::string guide = GuideText();
    ASSERT_FALSE(guide.empty());
    // The dialog as its template makes it, without the code that fills it.
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN_SETTINGS), nullptr,
                                     PlainDialog, 0);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        int control;
        std::vector<const char*> phrases;  // any of them describes the choice
    };
    const Case cases[] = {
        {IDC_NO_TRAY, {"通知領域を使", "通知領域に入れない", "システムトレイ"}},
        {IDC_CLOSE_QUITS, {"「×」ボタン", "終了ボタンで", "終了ボタンの動き"}},
        {IDC_POWER_OFF, {"電源断", "電源を切る"}},
        {IDC_SKIN_COMBO, {"スキン"}},
    };
    for (const Case& c : cases) {
        const bool shown = (GetWindowLongA(GetDlgItem(dialog, c.control), GWL_STYLE) & WS_VISIBLE) != 0;
        bool described = false;
        for (const char* phrase : c.phrases) described = described || guide.find(phrase) != std::string::npos;
        EXPECT_EQ(described, shown) << "control " << c.control << (shown ? " shows" : " is hidden");
    }
    DestroyWindow(dialog);
}

TEST_F(LauncherTest, TheIconComesBackWhenTheShellRestarts) {
    Start();
    ASSERT_TRUE(WaitHidden());
    ASSERT_TRUE(IconPresent(window_->Tray()));
    // A restarted shell has forgotten every icon.
    NOTIFYICONDATAA record = window_->Tray()->Record();
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &record));
    ASSERT_FALSE(IconPresent(window_->Tray()));
    SendMessageA(hwnd_, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(IconPresent(window_->Tray()));
    EXPECT_FALSE(IsWindowVisible(hwnd_));
}

namespace {
// Closes the first menu that opens in this process and says whether one did.
struct MenuCloser {
    HWND owner;
    bool seen = false;
    HANDLE thread = nullptr;

    static DWORD WINAPI Run(void* self) {
        auto* closer = static_cast<MenuCloser*>(self);
        DWORD start = GetTickCount();
        while (GetTickCount() - start < 5000) {
            HWND menu = FindWindowA("#32768", nullptr);
            if (menu && IsWindowVisible(menu)) {
                closer->seen = true;
                break;
            }
            Sleep(20);
        }
        // Ends the menu's loop (the menu window takes the cancel request
        // itself), whether a menu was seen or not.
        while (GetTickCount() - start < 10000) {
            HWND menu = FindWindowA("#32768", nullptr);
            if (!menu || !IsWindowVisible(menu)) break;
            PostMessageA(menu, WM_CANCELMODE, 0, 0);
            PostMessageA(closer->owner, WM_CANCELMODE, 0, 0);
            Sleep(50);
        }
        PostMessageA(closer->owner, WM_CANCELMODE, 0, 0);
        return 0;
    }
    explicit MenuCloser(HWND window) : owner(window) { thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
    bool Wait() {
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
        return seen;
    }
};
}  // namespace

TEST_F(LauncherTest, RightClicksOpenTheSystemMenu) {
    Start();
    ASSERT_TRUE(WaitHidden());
    // On the icon, while the launcher hides.
    MenuCloser onIcon(hwnd_);
    EXPECT_EQ(SendMessageA(hwnd_, HM_TRAYICON, 1, WM_RBUTTONDOWN), 0);
    EXPECT_TRUE(onIcon.Wait());
    PumpMessages(50);
    EXPECT_TRUE(IsWindow(hwnd_));
    // On the launcher's own surface: the menu opens once the posted request
    // is handled.
    SendMessageA(hwnd_, HM_TRAYICON, 1, WM_LBUTTONDOWN);
    ASSERT_TRUE(IsWindowVisible(hwnd_));
    MenuCloser onSurface(hwnd_);
    PostMessageA(hwnd_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, 50));
    PumpMessages(300);
    EXPECT_TRUE(onSurface.Wait());
    EXPECT_TRUE(IsWindow(hwnd_));
}
