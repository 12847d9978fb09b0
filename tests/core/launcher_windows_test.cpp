// The launcher's other windows: the accessory window from DspAcc, hidden with
// the launcher and saved at quit; the accessory settings owned by the
// launcher; the search window from Search, one window kept in the centre;
// the year calendar repainted after confirmed holidays; and a quit that comes
// while a tool is still inside its search.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "launcher_fixture.h"
#include "message_pump.h"
#include "resources/accessory_ids.h"
#include "resources/search_ids.h"
#include "window_finder.h"

namespace {

constexpr char kAccessoryTitle[] = "ｱｸｾｻﾘｳｨﾝﾄﾞｳ";
constexpr char kAccessorySettingsTitle[] = "ｱｸｾｻﾘ設定";
constexpr char kHolidayTitle[] = "休日設定ﾀﾞｲｱﾛｸﾞ";
constexpr char kSearchTitle[] = "キーワード検索";

// Every top-level window of this process with that title, hidden ones too.
std::vector<HWND> WindowsTitled(const std::string& title) {
    struct Search {
        std::string title;
        std::vector<HWND> found;
    } search{title, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* search = reinterpret_cast<Search*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == GetCurrentProcessId() && WindowText(window) == search->title) search->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Runs `work` on a thread of its own while this thread pumps messages, so a
// modal loop started here can be driven from there.
bool PumpWhile(const std::function<void()>& work, DWORD timeoutMs = 15000) {
    std::atomic<bool> done{false};
    std::thread helper([&] {
        work();
        done = true;
    });
    bool finished = PumpUntil([&] { return done.load(); }, timeoutMs);
    helper.join();
    return finished;
}

std::string AccValue(const std::string& ini, const char* key) {
    char value[300] = "";
    GetPrivateProfileStringA("Acc", key, "(missing)", value, sizeof value, ini.c_str());
    return value;
}

bool Contains(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t n = 0; n < lines.size(); ++n)
        if (lines[n].rfind(prefix, 0) == 0) return n;
    return lines.size();
}

// Counts the paints a window receives, by replacing its window procedure.
class PaintCounter {
public:
    explicit PaintCounter(HWND window) : window_(window) {
        SetPropA(window_, "PaintCounter", this);
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintCounter::Procedure)));
    }
    ~PaintCounter() {
        if (!IsWindow(window_)) return;
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropA(window_, "PaintCounter");
    }
    int paints = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<PaintCounter*>(GetPropA(window, "PaintCounter"));
        if (message == WM_PAINT) ++self->paints;
        return CallWindowProcA(self->previous_, window, message, wParam, lParam);
    }
    HWND window_;
    WNDPROC previous_ = nullptr;
};

POINT Centre(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return {rect.left + (rect.right - rect.left) / 2, rect.top + (rect.bottom - rect.top) / 2};
}

}  // namespace

TEST_F(LauncherTest, DspAccShowsOneAccessoryWindowThatHidesWithTheLauncher) {
    StartAndStay();
    ASSERT_TRUE(WindowsTitled(kAccessoryTitle).empty());  // not made at start-up

    Click(kDspAccButton);
    std::vector<HWND> shown = WindowsTitled(kAccessoryTitle);
    ASSERT_EQ(shown.size(), 1u);
    HWND accessory = shown[0];
    EXPECT_EQ(accessory, window_->Accessories()->Window().GetSafeHwnd());
    EXPECT_TRUE(IsWindowVisible(accessory));
    EXPECT_TRUE(GetDlgItem(accessory, 1017));  // the selector row of its template
    EXPECT_TRUE(GetDlgItem(accessory, 1024));
    RECT client;
    GetClientRect(accessory, &client);
    EXPECT_EQ(client.right, 222);
    EXPECT_EQ(client.bottom, 316);

    // A second click keeps the one window, wherever the user moved it.
    SetWindowPos(accessory, nullptr, 140, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Click(kDspAccButton);
    EXPECT_EQ(WindowsTitled(kAccessoryTitle), std::vector<HWND>{accessory});
    RECT rect;
    GetWindowRect(accessory, &rect);
    EXPECT_EQ(rect.left, 140);
    EXPECT_EQ(rect.top, 90);

    // Hiding the launcher hides it; only the button brings it back.
    SendMessageA(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd_));
    EXPECT_TRUE(IsWindow(accessory));
    EXPECT_FALSE(IsWindowVisible(accessory));
    SendMessageA(hwnd_, HM_TRAYICON, kTrayIconId, WM_LBUTTONDOWN);
    PumpMessages(100);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    EXPECT_FALSE(IsWindowVisible(accessory));
    Click(kDspAccButton);
    EXPECT_TRUE(IsWindowVisible(accessory));
    EXPECT_EQ(WindowsTitled(kAccessoryTitle).size(), 1u);
}

TEST_F(LauncherTest, QuitWritesTheAccessoryKeys) {
    struct Case {
        const char* name;
        bool openWindow;
        const char* isWindow;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"window open", true, "1", "130", "70"},
        // Closed: only "IsWindow" and the mode; the old position stays.
        {"window closed", false, "0", "11", "22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAndStay();
        const std::string ini = documents_ / "Almanook\\tester\\Almanook.ini";
        WritePrivateProfileStringA("Acc", "WndPosX", "11", ini.c_str());
        WritePrivateProfileStringA("Acc", "WndPosY", "22", ini.c_str());
        if (c.openWindow) {
            Click(kDspAccButton);
            HWND accessory = window_->Accessories()->Window().GetSafeHwnd();
            ASSERT_TRUE(accessory);
            RECT rect;
            GetWindowRect(accessory, &rect);
            EXPECT_EQ(rect.left, 11);  // placed where the file said
            EXPECT_EQ(rect.top, 22);
            SendMessageA(accessory, WM_COMMAND, MAKEWPARAM(1022, BN_CLICKED), 0);  // the calculator
            SetWindowPos(accessory, nullptr, 130, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitDestroyed());
        EXPECT_TRUE(WindowsTitled(kAccessoryTitle).empty());
        EXPECT_EQ(AccValue(ini, "IsWindow"), c.isWindow);
        EXPECT_EQ(AccValue(ini, "WndPosX"), c.x);
        EXPECT_EQ(AccValue(ini, "WndPosY"), c.y);
        EXPECT_EQ(AccValue(ini, "ActiveAcc"), c.openWindow ? "3" : "0");
        TearDown();
        RemoveTree(documents_ / "Almanook");
        DeleteFileA((plugins_ / "user.ini").c_str());
    }
}

TEST_F(LauncherTest, AccessorySettingsAreOwnedByTheLauncherAndOpenOnce) {
    StartAndStay();
    HWND dialog = nullptr, owner = nullptr, foreground = nullptr;
    size_t openDuringSecond = 0;
    PostMessageA(hwnd_, HM_ACCESSORYSETTINGS, 0, 0);
    ASSERT_TRUE(PumpWhile([&] {
        dialog = WaitForWindowTitled(GetCurrentProcessId(), kAccessorySettingsTitle, 10000);
        if (!dialog) return;
        owner = GetWindow(dialog, GW_OWNER);
        // Something else comes to the front; the second request brings the
        // dialog back instead of opening another.
        SetForegroundWindow(hwnd_);
        SendMessageA(hwnd_, HM_ACCESSORYSETTINGS, 0, 0);
        openDuringSecond = WindowsTitled(kAccessorySettingsTitle).size();
        foreground = GetForegroundWindow();
        PressDialogButton(dialog, IDCANCEL);
    }));
    ASSERT_TRUE(dialog) << "the accessory settings did not open";
    EXPECT_EQ(owner, hwnd_);
    EXPECT_EQ(openDuringSecond, 1u);
    EXPECT_EQ(foreground, dialog);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(dialog); }));
    EXPECT_EQ(window_->Accessories()->SettingsWindow(), nullptr);
    // The launcher goes on answering after the dialog ended.
    PostMessageA(hwnd_, HM_ACCESSORYSETTINGS, 0, 0);
    ASSERT_TRUE(PumpWhile([&] {
        HWND again = WaitForWindowTitled(GetCurrentProcessId(), kAccessorySettingsTitle, 10000);
        if (again) PressDialogButton(again, IDCANCEL);
        dialog = again;
    }));
    EXPECT_TRUE(dialog);
}

TEST_F(LauncherTest, SearchOpensOneWindowInTheCentreOfTheWorkArea) {
    StartAndStay();
    Click(kSearchButton);
    std::vector<HWND> windows = WindowsTitled(kSearchTitle);
    ASSERT_EQ(windows.size(), 1u);
    HWND search = windows[0];
    EXPECT_EQ(search, window_->Search().GetSafeHwnd());
    EXPECT_TRUE(IsWindowVisible(search));
    EXPECT_EQ(GetWindow(search, GW_OWNER), hwnd_);
    EXPECT_TRUE(GetDlgItem(search, IDC_SEARCH_RUN));

    RECT work, rect;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(search, &rect);
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    EXPECT_EQ(width, 550);
    EXPECT_EQ(height, 630);
    EXPECT_EQ(rect.left, work.right / 2 - width / 2);
    EXPECT_EQ(rect.top, work.bottom / 2 - height / 2);

    // Moved away and the button clicked again: the same window, back in the
    // centre, with the same size.
    SetWindowPos(search, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(search, SW_HIDE);
    Click(kSearchButton);
    EXPECT_EQ(WindowsTitled(kSearchTitle), std::vector<HWND>{search});
    EXPECT_TRUE(IsWindowVisible(search));
    POINT centre = Centre(search);
    POINT first{rect.left + width / 2, rect.top + height / 2};
    EXPECT_EQ(centre.x, first.x);
    EXPECT_EQ(centre.y, first.y);

    // Closed by the user, it opens anew from the button.
    SendMessageA(search, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(search));
    Click(kSearchButton);
    windows = WindowsTitled(kSearchTitle);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(IsWindowVisible(windows[0]));
    GetWindowRect(windows[0], &rect);
    EXPECT_EQ(rect.left, work.right / 2 - width / 2);
}

TEST_F(LauncherTest, ConfirmedHolidaysRepaintTheYearCalendar) {
    struct Case {
        int button;
        bool repainted;
    };
    for (const Case& c : {Case{IDOK, true}, Case{IDCANCEL, false}}) {
        SCOPED_TRACE(c.button);
        StartAndStay();
        const std::string ini = documents_ / "Almanook\\tester\\Almanook.ini";
        WritePrivateProfileStringA("Acc", "ActiveAcc", "2", ini.c_str());  // the year calendar
        window_->Accessories()->InitAccessories();
        Click(kDspAccButton);
        HWND accessory = window_->Accessories()->Window().GetSafeHwnd();
        ASSERT_TRUE(accessory);
        // Out of the way of the centred holiday dialog, so only a refresh
        // can make it paint.
        SetWindowPos(accessory, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpMessages(200);
        PaintCounter counter(accessory);
        ValidateRect(accessory, nullptr);

        bool seen = false;
        PostMessageA(hwnd_, HM_HOLIDAYSETTINGS, 0, 0);
        ASSERT_TRUE(PumpWhile([&] {
            HWND dialog = WaitForWindowTitled(GetCurrentProcessId(), kHolidayTitle, 10000);
            seen = dialog != nullptr;
            if (!dialog) return;
            Sleep(200);
            PressDialogButton(dialog, c.button);
            DWORD start = GetTickCount();
            while (IsWindow(dialog) && GetTickCount() - start < 5000) Sleep(20);
        }));
        ASSERT_TRUE(seen) << "the holiday settings did not open";
        PumpMessages(300);
        if (c.repainted)
            EXPECT_GE(counter.paints, 1);
        else
            EXPECT_EQ(counter.paints, 0);
        TearDown();
        RemoveTree(documents_ / "Almanook");
        DeleteFileA((plugins_ / "user.ini").c_str());
    }
}

// A double-clicked hit brings its tool up through the launcher, which asks a
// tool without a window for one, and the tool then gets the hit's index.
TEST_F(LauncherTest, ADoubleClickedHitOpensItsToolThroughTheLauncher) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Hits=first|second"});
    StartAndStay({"Plugin01=20"});
    Click(kSearchButton);
    HWND search = window_->Search().GetSafeHwnd();
    ASSERT_TRUE(search);
    SetDlgItemTextA(search, IDC_SEARCH_KEYWORD, "apple");
    SendMessageA(search, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_RUN, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return !window_->Search().Searching(); }, 10000));
    HWND hits = GetDlgItem(search, IDC_SEARCH_HITS);
    ASSERT_EQ(SendMessageA(hits, LB_GETCOUNT, 0, 0), 2);

    RECT item{};
    SendMessageA(hits, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM(item.left + 4, (item.top + item.bottom) / 2);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        SendMessageA(hits, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    ASSERT_TRUE(PumpUntil([&] { return Contains(plugins_.Events("memo.dll"), "show-hit 1 visible=1"); }, 5000))
        << ::testing::PrintToString(plugins_.Events("memo.dll"));
    const std::vector<std::string> events = plugins_.Events("memo.dll");
    EXPECT_LT(IndexOf(events, "open-window"), IndexOf(events, "show-hit 1 visible=1"));
}

TEST_F(LauncherTest, QuitDuringABlockingSearchStopsItBeforeTheToolIsDestroyed) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Hits=first|second", "BlockUntilStop=1", "FinalHit=last"});
    StartAndStay({"Plugin01=20"});
    const std::string recordBefore = AccountRecord();
    SendMessageA(hwnd_, HM_TOOLACTIVATED, 20, 0);
    Click(kSearchButton);
    HWND search = window_->Search().GetSafeHwnd();
    ASSERT_TRUE(search);
    SetDlgItemTextA(search, IDC_SEARCH_KEYWORD, "apple");
    SendMessageA(search, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_RUN, BN_CLICKED), 0);
    ASSERT_TRUE(PumpUntil([&] { return Contains(plugins_.Events("memo.dll"), "blocking"); }, 5000))
        << "the tool never reached its blocking wait";
    EXPECT_TRUE(window_->Search().Searching());
    EXPECT_EQ(SendDlgItemMessageA(search, IDC_SEARCH_HITS, LB_GETCOUNT, 0, 0), 2);

    PostMessageA(hwnd_, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitDestroyed(10000));
    EXPECT_FALSE(IsWindow(search));

    // The stop flag reached the tool, its Query returned (the last hit it
    // sent on its way out was still taken), and only then was it destroyed.
    const std::vector<std::string> events = plugins_.Events("memo.dll");
    const size_t blocking = IndexOf(events, "blocking");
    const size_t stopped = IndexOf(events, "stopped");
    const size_t destroyed = IndexOf(events, "destroyed");
    ASSERT_LT(stopped, events.size()) << "the tool never saw the stop flag";
    ASSERT_LT(destroyed, events.size()) << "the tool was not destroyed";
    EXPECT_LT(blocking, stopped);
    EXPECT_LT(IndexOf(events, "final-hit"), destroyed);
    EXPECT_LT(stopped, destroyed) << ::testing::PrintToString(events);
    EXPECT_EQ(events.back(), "destroyed");
    EXPECT_FALSE(plugins_.IsLoaded("memo.dll"));

    // The quit completed as any other: the account, the stack and the
    // search window's place are saved.
    EXPECT_EQ(IniValue("WindowStack"), "20,-1,-1,-1,-1,");
    const std::string recordAfter = AccountRecord();
    EXPECT_EQ(recordAfter.rfind("$pbkdf2-sha256$", 0), 0u) << recordAfter;
    EXPECT_NE(recordAfter, recordBefore);
    char x[32] = "";
    GetPrivateProfileStringA("GrepItem", "WndPosX", "", x, sizeof x,
                             (documents_ / "Almanook\\tester\\Almanook.ini").c_str());
    EXPECT_NE(std::string(x), "");
}

TEST_F(LauncherTest, ALauncherDestroyedWithoutAQuitStillSavesTheAccessories) {
    StartAndStay();
    Click(kDspAccButton);
    HWND accessory = window_->Accessories()->Window().GetSafeHwnd();
    ASSERT_TRUE(accessory);
    SetWindowPos(accessory, nullptr, 60, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Ended by DestroyWindow, not by a close: the keys are written before
    // the ToolHost goes, and nothing uses it afterwards.
    DestroyWindow(hwnd_);
    EXPECT_FALSE(window_->HasToolHost());
    EXPECT_EQ(window_->Accessories(), nullptr);
    EXPECT_FALSE(IsWindow(accessory));
    window_.reset();
    const std::string ini = documents_ / "Almanook\\tester\\Almanook.ini";
    EXPECT_EQ(AccValue(ini, "IsWindow"), "1");
    EXPECT_EQ(AccValue(ini, "WndPosX"), "60");
    EXPECT_EQ(AccValue(ini, "WndPosY"), "40");
}
