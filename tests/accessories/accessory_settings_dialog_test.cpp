// The accessory settings dialog run through the manager, as the launcher
// runs it: a second thread looks at the open dialog and presses its buttons
// while the modal loop runs on the test's thread.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accessories/accessory_manager.h"
#include "accessories/accessory_settings_dialog.h"
#include "accessory_fixture.h"
#include "message_pump.h"
#include "resources/accessory_ids.h"
#include "window_finder.h"

namespace {

constexpr char kTitle[] = "ｱｸｾｻﾘ設定";
constexpr char kChooserTitle[] = "フォトイメージファイルを選択して下さい。";
// A message of the test's own. LauncherProc answers it by asking the manager for the settings
// dialog, which lets a test request the dialog a second time while it is open.
constexpr UINT kOpenSettingsAgain = WM_APP + 12;

AccessoryManager* g_manager = nullptr;
// -2 means not yet called and -3 means no manager was set, so either can be told apart from a
// dialog result such as IDCANCEL.
std::atomic<INT_PTR> g_nestedResult{-2};

// The launcher's part: its settings message runs the manager's dialog.
LRESULT CALLBACK LauncherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kOpenSettingsAgain) {
        g_nestedResult = g_manager ? g_manager->OpenAccessorySettings() : -3;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::string Text(HWND window) {
    char text[1024] = "";
    // The buffer starts empty, so a failed call yields "", and longer text is cut to 1023
    // characters.
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char item[128] = "";
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        items.push_back(item);
    }
    return items;
}

int Selection(HWND dialog, int id) {
    // CB_GETCURSEL returns -1 (CB_ERR) when no entry is selected, which the tests expect for
    // stored settings that match no entry.
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), CB_GETCURSEL, 0, 0));
}

// The click is posted rather than sent, so the modal loop on the test's thread handles it while
// this helper thread carries on.
void Press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The file chooser's name field: the edit of combo box 1148, or a plain edit.
HWND FileNameEdit(HWND chooser) {
    struct Search {
        HWND found = nullptr;
    } search;
    EnumChildWindows(
        chooser,
        [](HWND child, LPARAM data) -> BOOL {
            // Every visible edit is visited. The first one becomes the answer, and any edit whose
            // parent is control 1148 replaces it.
            if (lstrcmpiA(ClassName(child).c_str(), "Edit") != 0 || !IsWindowVisible(child)) return TRUE;
            auto* s = reinterpret_cast<Search*>(data);
            if (!s->found || GetDlgCtrlID(GetParent(child)) == 1148) s->found = child;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction keeps the elapsed time right across GetTickCount's wrap; the
        // condition is polled every 20 ms.
        if (GetTickCount() - start > timeoutMs) return false;
        Sleep(20);
    }
    return true;
}

class AccessorySettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        launcher = CreateLauncherStandIn("SettingsTestLauncher", LauncherProc);
        ASSERT_NE(launcher, nullptr);
        manager = std::make_unique<AccessoryManager>(launcher, &user.host);
        // LauncherProc reaches the manager only through this global, so TearDown clears it before
        // the manager is destroyed.
        g_manager = manager.get();
        manager->InitAccessories();
    }
    void TearDown() override {
        g_manager = nullptr;
        manager.reset();
        PumpMessages(0);
        DestroyWindow(launcher);
    }

    // Runs the dialog; `act` gets the open dialog on another thread and must
    // end it. Returns the dialog's result; `seen` tells whether it opened.
    INT_PTR Run(std::function<void(HWND dialog)> act, bool* seen = nullptr) {
        // job lives on Run's stack, and Run waits for the helper thread (up to 15 s) before
        // reading job.seen.
        struct Job {
            std::function<void(HWND)> act;
            bool seen = false;
        } job{std::move(act)};
        HANDLE thread = CreateThread(
            nullptr, 0,
            [](void* data) -> DWORD {
                auto* j = static_cast<Job*>(data);
                // If no window with the dialog's title shows within 10 s, act is skipped and seen
                // stays false, which fails the check below.
                HWND dialog = WaitForWindowTitled(GetCurrentProcessId(), kTitle, 10000);
                if (!dialog) return 0;
                j->seen = true;
                j->act(dialog);
                return 0;
            },
            &job, 0, nullptr);
        // The dialog's modal loop runs here on the test's thread and returns only after act ends
        // it.
        const INT_PTR result = manager->OpenAccessorySettings();
        WaitForSingleObject(thread, 15000);
        CloseHandle(thread);
        if (seen) *seen = job.seen;
        EXPECT_TRUE(job.seen) << "the dialog did not open";
        return result;
    }

    UserData user;
    HWND launcher = nullptr;
    std::unique_ptr<AccessoryManager> manager;
};

TEST_F(AccessorySettingsDialogTest, OpensCentredWithItsListsFilled) {
    struct Seen {
        RECT rect{};
        HWND owner = nullptr;
        std::vector<std::string> colours, modes;
        int colour = -2, mode = -2;
        std::string path;
        bool modeVisible = true, modeEnabled = true;
    } seen;
    const INT_PTR result = Run([&](HWND dialog) {
        GetWindowRect(dialog, &seen.rect);
        seen.owner = GetWindow(dialog, GW_OWNER);
        seen.colours = ComboItems(GetDlgItem(dialog, IDC_ACC_CALC_COLOR));
        seen.modes = ComboItems(GetDlgItem(dialog, IDC_ACC_ONWND_MODE));
        seen.colour = Selection(dialog, IDC_ACC_CALC_COLOR);
        seen.mode = Selection(dialog, IDC_ACC_ONWND_MODE);
        seen.path = Text(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH));
        seen.modeVisible = IsWindowVisible(GetDlgItem(dialog, IDC_ACC_ONWND_MODE));
        seen.modeEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_ACC_ONWND_MODE));
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    const int width = seen.rect.right - seen.rect.left, height = seen.rect.bottom - seen.rect.top;
    // The dialog's centre must be at (512, 384), so a 300-pixel-wide dialog must have its left
    // edge at 362.
    EXPECT_EQ(seen.rect.left, 512 - width / 2);
    EXPECT_EQ(seen.rect.top, 384 - height / 2);
    EXPECT_EQ(seen.owner, launcher);
    EXPECT_EQ(seen.colours, (std::vector<std::string>{
                                "ホワイト（デフォルト）", "ブラック", "グレー", "ソリッドイエロー", "ディープブルー",
                                "クリアレッド", "アース（淡い茶色）", "フォレスト（深い緑）", "パステルピンク",
                                "パステルブルー", "パステルグリーン", "パステルイエロー"}));
    EXPECT_EQ(seen.modes, (std::vector<std::string>{"デジタル時計", "ミニカレンダー"}));
    EXPECT_EQ(seen.colour, 1);  // a missing colour reads as 0, black
    EXPECT_EQ(seen.mode, 0);
    EXPECT_EQ(seen.path, "");
    // With nothing stored, the mode list is filled and set to its first entry, yet it is hidden
    // and disabled.
    EXPECT_FALSE(seen.modeVisible);
    EXPECT_FALSE(seen.modeEnabled);
}

TEST_F(AccessorySettingsDialogTest, StoredValuesSelectTheirEntriesAndOkWritesThemBack) {
    // Each row stores raw values, runs the dialog and presses OK. A stored value with no entry
    // selects nothing (-1). In that case colour 123 is written back as it was, while mode 5 comes
    // back as -1. Text that is not a number acts like a missing value and writes 0.
    struct Case {
        const char* calcColor;  // null: missing
        const char* onWindow;
        int colourShown, modeShown;
        const char* colourWritten;
        const char* onWindowWritten;
    } cases[] = {
        {nullptr, nullptr, 1, 0, "0", "0"},
        {"13172735", "1", 11, 1, "13172735", "1"},
        {"16777215", "0", 0, 0, "16777215", "0"},
        {"123", "5", -1, -1, "123", "-1"},  // no entry: the stored colour stays
        {"abc", "x", 1, 0, "0", "0"},
    };
    for (const Case& c : cases) {
        // A null value deletes the key, which gives the missing case.
        user.SetAccKey("CalcColor", c.calcColor);
        user.SetAccKey("ActiveAccOnWnd", c.onWindow);
        user.SetAccKey("PhotoImage", "C:\\pictures\\cat.jpg");
        int colour = -2, mode = -2;
        std::string path;
        const INT_PTR result = Run([&](HWND dialog) {
            colour = Selection(dialog, IDC_ACC_CALC_COLOR);
            mode = Selection(dialog, IDC_ACC_ONWND_MODE);
            path = Text(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH));
            Press(dialog, IDOK);
        });
        // The label names the row in failure messages, since all rows run in one test.
        const char* label = c.calcColor ? c.calcColor : "missing";
        EXPECT_EQ(result, IDOK) << label;
        EXPECT_EQ(colour, c.colourShown) << label;
        EXPECT_EQ(mode, c.modeShown) << label;
        EXPECT_EQ(path, "C:\\pictures\\cat.jpg") << label;
        EXPECT_EQ(user.AccKey("CalcColor"), c.colourWritten) << label;
        EXPECT_EQ(user.AccKey("ActiveAccOnWnd"), c.onWindowWritten) << label;
        EXPECT_EQ(user.AccKey("PhotoImage"), "C:\\pictures\\cat.jpg") << label;
    }
}

TEST_F(AccessorySettingsDialogTest, OkAppliesTheChoicesToTheShownCalculator) {
    user.SetAccKey("ActiveAcc", "3");
    user.SetAccKey("CalcColor", "255");
    // InitAccessories runs again after the keys are written, then the window is shown and messages
    // are pumped for 150 ms so it can appear.
    manager->InitAccessories();
    manager->ShowAccessoryWindow();
    PumpMessages(150);
    HWND window = manager->Window().GetSafeHwnd();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(manager->OnWindow().TimerRunning());  // missing on-window mode: the clock

    Run([&](HWND dialog) {
        // CB_SETCURSEL sends no selection-change notification, so OK has to take the values from
        // the controls as they stand.
        SendMessageA(GetDlgItem(dialog, IDC_ACC_CALC_COLOR), CB_SETCURSEL, 11, 0);
        SendMessageA(GetDlgItem(dialog, IDC_ACC_ONWND_MODE), CB_SETCURSEL, 1, 0);
        SendMessageA(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>("D:\\写真\\海.bmp"));
        Press(dialog, IDOK);
    });
    // Entry 11 writes 13172735, the same number the stored-values test maps to entry 11.
    EXPECT_EQ(user.AccKey("CalcColor"), "13172735");
    EXPECT_EQ(user.AccKey("ActiveAccOnWnd"), "1");
    EXPECT_EQ(user.AccKey("PhotoImage"), "D:\\写真\\海.bmp");
    EXPECT_EQ(manager->Window().PhotoPath(), "D:\\写真\\海.bmp");
    EXPECT_EQ(manager->OnWindow().GetMode(), 1);
    // The timer that ran before the change is stopped once mode 1 is chosen.
    EXPECT_FALSE(manager->OnWindow().TimerRunning());
    PumpMessages(150);
    HDC dc = GetDC(window);
    // After a second pump, one pixel of the window is checked for the colour the new choice
    // paints.
    EXPECT_EQ(GetPixel(dc, 5, 45), RGB(255, 255, 200));
    ReleaseDC(window, dc);
}

TEST_F(AccessorySettingsDialogTest, CancelLeavesTheFileUntouched) {
    user.SetAccKey("CalcColor", "255");
    user.SetAccKey("PhotoImage", "C:\\a.bmp");
    user.SetAccKey("ActiveAccOnWnd", "1");
    std::string before, after;
    // The whole file is compared byte for byte, so any write made on Cancel shows up.
    ASSERT_TRUE(ReadFileBytes(user.Ini(), &before));
    const INT_PTR result = Run([&](HWND dialog) {
        SendMessageA(GetDlgItem(dialog, IDC_ACC_CALC_COLOR), CB_SETCURSEL, 3, 0);
        SendMessageA(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("C:\\b.bmp"));
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_TRUE(ReadFileBytes(user.Ini(), &after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(manager->Window().PhotoPath(), "");  // nothing applied either
}

TEST_F(AccessorySettingsDialogTest, TypedPathIsCutAtALineBreakAndBounded) {
    // longPath keeps only its first 259 characters, "C:\" and 256 a's. nearBound's last character
    // would end past that point, so it is dropped whole and 258 characters are stored.
    const std::string longPath = "C:\\" + std::string(300, 'a');
    const std::string nearBound = "C:\\" + std::string(255, 'a') + "写";  // the character would end at 260
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"C:\\photo\\a.bmp\r\nWndPosX=5", "C:\\photo\\a.bmp"},
        {"C:\\photo\\b.bmp\nIsWindow=1", "C:\\photo\\b.bmp"},
        {longPath, longPath.substr(0, 259)},
        {nearBound, nearBound.substr(0, 258)},
        {"D:\\with spaces\\ c.bmp", "D:\\with spaces\\ c.bmp"},
    };
    for (const Case& c : cases) {
        Run([&](HWND dialog) {
            SendMessageA(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(c.typed.c_str()));
            Press(dialog, IDOK);
        });
        // Text after a CR LF or a bare LF is dropped, so the keys written on that second line must
        // not appear in the file.
        EXPECT_EQ(user.AccKey("PhotoImage"), c.stored) << c.typed;
        EXPECT_EQ(user.AccKey("WndPosX"), "<none>");
        EXPECT_EQ(user.AccKey("IsWindow"), "<none>");
    }
}

// The chooser starts in the user's Pictures folder, whatever the current
// folder is, and leaves the current folder as it was.
TEST_F(AccessorySettingsDialogTest, FileChooserStartsInPicturesFillsThePathAndKeepsTheCurrentFolder) {
    char picturesFolder[MAX_PATH] = "";
    // The chooser's start folder is compared with the Pictures folder as the system reports it.
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_MYPICTURES, nullptr, SHGFP_TYPE_CURRENT, picturesFolder), S_OK);
    ScratchFolder current("current");
    ScratchFolder pictures("pictures");
    const std::string photo = pictures / "photo.bmp";
    ASSERT_TRUE(WriteFileBytes(photo, "BM"));
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof previous, previous);
    // The current folder is moved to a scratch folder, so the chooser cannot pass by starting
    // there, and any change it makes to the current folder is seen.
    ASSERT_TRUE(SetCurrentDirectoryA(current.Path().c_str()));

    // One run cancels the chooser, and the other types the photo's full path and confirms.
    for (bool confirm : {false, true}) {
        struct Seen {
            HWND chooser = nullptr, owner = nullptr, dialog = nullptr;
            std::string path;
            std::string startFolder;
        } seen;
        Run([&](HWND dialog) {
            seen.dialog = dialog;
            Press(dialog, IDC_ACC_PHOTO_BROWSE);
            seen.chooser = WaitForWindowTitled(GetCurrentProcessId(), kChooserTitle, 10000);
            if (seen.chooser) {
                seen.owner = GetWindow(seen.chooser, GW_OWNER);
                char folder[MAX_PATH] = "";
                // The folder query is retried for up to 5 s until it returns a non-empty path.
                WaitFor([&] { return SendMessageA(seen.chooser, CDM_GETFOLDERPATH, sizeof folder,
                                                  reinterpret_cast<LPARAM>(folder)) > 0; });
                seen.startFolder = folder;
                if (confirm) {
                    HWND name = FileNameEdit(seen.chooser);
                    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(photo.c_str()));
                }
                // Posting IDOK or IDCANCEL as a button click ends the chooser as pressing the
                // button would.
                PostMessageA(seen.chooser, WM_COMMAND, MAKEWPARAM(confirm ? IDOK : IDCANCEL, BN_CLICKED), 0);
                WaitFor([&] { return !IsWindow(seen.chooser); });
                // After confirming, the path field is polled until the chosen file reaches it.
                if (confirm) WaitFor([&] { return !Text(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH)).empty(); });
            }
            seen.path = Text(GetDlgItem(dialog, IDC_ACC_PHOTO_PATH));
            Press(dialog, IDCANCEL);
        });
        ASSERT_NE(seen.chooser, nullptr);
        EXPECT_EQ(seen.owner, seen.dialog);
        EXPECT_EQ(lstrcmpiA(seen.startFolder.c_str(), picturesFolder), 0)
            << "started in " << seen.startFolder << ", not in " << picturesFolder;
        EXPECT_EQ(seen.path, confirm ? photo : std::string());
        char now[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof now, now);
        // The current folder must still be the scratch one after both cancelling and choosing.
        EXPECT_STREQ(now, current.Path().c_str()) << (confirm ? "chosen" : "cancelled");
    }
    SetCurrentDirectoryA(previous);
}

TEST_F(AccessorySettingsDialogTest, SecondRequestBringsTheOpenDialogForward) {
    g_nestedResult = -2;
    size_t dialogsDuring = 0;
    HWND known = nullptr, during = nullptr;
    const INT_PTR result = Run([&](HWND dialog) {
        known = dialog;
        // The launcher's message arrives while the dialog is open; the call
        // returns without a second dialog.
        SendMessageA(launcher, kOpenSettingsAgain, 0, 0);
        // Asked while the dialog is open, SettingsWindow must name that same dialog, and after the
        // dialog closes, none.
        during = manager->SettingsWindow();
        // Only visible dialogs with the settings title are counted, so a count of exactly one
        // means no second dialog was shown.
        for (HWND shown : VisibleDialogs(GetCurrentProcessId()))
            if (WindowText(shown) == kTitle) ++dialogsDuring;
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_nestedResult.load(), IDCANCEL);
    EXPECT_EQ(dialogsDuring, 1u);
    EXPECT_EQ(during, known);
    EXPECT_EQ(manager->SettingsWindow(), nullptr);
    // OK on a file with no colour stored writes 0, the value a missing colour reads as.
    EXPECT_EQ(user.AccKey("CalcColor"), "0");
}

TEST(AccessoryPhotoPath, CutAtBreakAndBound) {
    // A null path gives "", text stops at a CR, and 259 characters are kept whole.
    EXPECT_EQ(PhotoPathForSettings(nullptr), "");
    EXPECT_EQ(PhotoPathForSettings("a\rb"), "a");
    EXPECT_EQ(PhotoPathForSettings(std::string(259, 'x').c_str()), std::string(259, 'x').c_str());
}

}  // namespace
