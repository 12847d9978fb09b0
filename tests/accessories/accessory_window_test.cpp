// The accessory window driven through its manager, with a plain window
// standing in for the launcher: layout, switching, the "Acc" keys, placing,
// every way the window ends, keys, hiding, paging and refreshing. Pixels are
// read from the window on the display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accessories/accessory_manager.h"
#include "accessories/accessory_settings.h"
#include "accessory_fixture.h"
#include "calendar/holiday_file_list.h"
#include "message_pump.h"
#include "window_finder.h"
#include "resources/accessory_ids.h"

namespace {

// Read below the selector row, where the analog clock paints this colour.
constexpr COLORREF kAnalogBackground = RGB(255, 255, 200);
// Read at (100, 300) while the digital clock is showing.
constexpr COLORREF kDigitalBackground = RGB(100, 100, 100);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The list's own mutex is held while counting, so the size is not read while another thread
// changes it; a count of 0 means every holiday file has been closed.
size_t OpenHolidayFiles() {
    HolidayFileList& list = HolidayFileList::Instance();
    std::lock_guard<std::mutex> lock(list.Mutex());
    return list.Size();
}

// The launcher's part: it hides the accessory window when it minimises.
AccessoryManager* g_manager = nullptr;

// Minimise hides the accessory window through the manager before hiding the launcher, but restore
// shows only the launcher, so the accessory window stays hidden until it is shown again. Every
// other system command is swallowed with 0, so none reaches DefWindowProcA.
LRESULT CALLBACK LauncherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND) {
        // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked
        // off before comparing with the SC_ codes.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            // g_manager is null between Quit and the next Start, when there is no manager to hide
            // a window.
            if (g_manager) g_manager->HideAccessoryWindow();
            ShowWindow(hwnd, SW_HIDE);
            return 0;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_SHOW);
            return 0;
        default:
            return 0;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Client coordinates of a selector: three 74-pixel columns (1, 75, 149, 223) in two 18-pixel rows
// (1, 19, 37).
struct SelectorPlace {
    int id;
    RECT rect;
    const char* caption;
};

const SelectorPlace kSelectorPlaces[] = {
    {IDC_ACC_ANALOG_CLOCK, {1, 1, 75, 19}, "ｱﾅﾛｸﾞ時計"},  {IDC_ACC_DIGITAL_CLOCK, {75, 1, 149, 19}, "ﾃﾞｼﾞﾀﾙ時計"},
    {IDC_ACC_YEAR_CALENDAR, {149, 1, 223, 19}, "一年ｶﾚﾝﾀﾞｰ"}, {IDC_ACC_CALCULATOR, {1, 19, 75, 37}, "電卓"},
    {IDC_ACC_PHOTO_STAND, {75, 19, 149, 37}, "ﾌｫﾄｽﾀﾝﾄﾞ"},   {IDC_ACC_BLANK, {149, 19, 223, 37}, ""},
};

// The paging buttons are the captionless ones: the calculator's keys all
// have captions.
std::vector<HWND> YearButtons(HWND window) {
    // Children of one class, kept only when their caption is empty.
    std::vector<HWND> buttons;
    for (HWND child : ChildrenOfClass(window, "KESBUTTON"))
        if (GetWindowTextLengthA(child) == 0) buttons.push_back(child);
    return buttons;
}

// A KESBUTTON is clicked by the mouse messages it would get.
void PostClick(HWND button) {
    // The messages are posted, so the click takes effect only when the test pumps messages; (10,
    // 10) lies inside a 20-by-20 paging button.
    PostMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

class AccessoryWindowTest : public ::testing::Test {
public:
    // g_manager is cleared before the manager is destroyed, so LauncherProc never reaches a freed
    // manager, and the pump drains what the teardown posted. Public so an ending case can quit
    // from outside the fixture; calling it again with no manager is harmless.
    void Quit() {
        g_manager = nullptr;
        manager.reset();
        PumpMessages(0);
    }

protected:
    void SetUp() override {
        launcher = CreateLauncherStandIn("AccessoryTestLauncher", LauncherProc);
        ASSERT_NE(launcher, nullptr);
    }
    // The manager is destroyed while the launcher window it was given still exists.
    void TearDown() override {
        Quit();
        DestroyWindow(launcher);
    }

    // Settings must be set before this, since the manager is built here from user.host; no window
    // exists until the first Show.
    void Start() {
        manager = std::make_unique<AccessoryManager>(launcher, &user.host);
        g_manager = manager.get();
        manager->InitAccessories();
    }
    // The pause lets the window create and paint before pixels are read.
    void Show() {
        manager->ShowAccessoryWindow();
        PumpMessages(150);
    }
    AccessoryWindow& Window() { return manager->Window(); }
    HWND Hwnd() { return manager->Window().GetSafeHwnd(); }
    HWND Item(int id) { return GetDlgItem(Hwnd(), id); }
    // BM_CLICK is sent, so the button notifies the window at once; the pump lets the new content
    // paint.
    void Select(int id) {
        SendMessageA(Item(id), BM_CLICK, 0, 0);
        PumpMessages(100);
    }
    // Screen coordinates of the window's top-left corner.
    POINT Corner() {
        RECT rect{};
        GetWindowRect(Hwnd(), &rect);
        return POINT{rect.left, rect.top};
    }
    // Pixels come from the window's device context on the display, so the window must be visible
    // and uncovered for the colours to match.
    COLORREF ClientPixel(int x, int y) {
        HDC dc = GetDC(Hwnd());
        COLORREF pixel = GetPixel(dc, x, y);
        ReleaseDC(Hwnd(), dc);
        return pixel;
    }
    // Selectors in kSelectorPlaces order whose check state is BST_CHECKED; a known mode checks
    // exactly one, an unknown one none.
    std::vector<int> CheckedSelectors() {
        std::vector<int> checked;
        for (const SelectorPlace& place : kSelectorPlaces)
            if (SendMessageA(Item(place.id), BM_GETCHECK, 0, 0) == BST_CHECKED) checked.push_back(place.id);
        return checked;
    }

    // Declared before the manager, so it is destroyed after it; the manager holds a pointer to
    // user.host.
    UserData user;
    HWND launcher = nullptr;
    std::unique_ptr<AccessoryManager> manager;
};

TEST_F(AccessoryWindowTest, FirstShowLaysOutTheWindowAtTheOrigin) {
    Start();
    // Start alone creates no window.
    EXPECT_EQ(Hwnd(), nullptr) << "the window is created by the first show";
    Show();
    ASSERT_NE(Hwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    EXPECT_EQ(WindowText(Hwnd()), "ｱｸｾｻﾘｳｨﾝﾄﾞｳ");
    EXPECT_TRUE(GetWindowLongA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(Corner().x, 0);
    EXPECT_EQ(Corner().y, 0);
    RECT client{};
    GetClientRect(Hwnd(), &client);
    // A 36-pixel selector area above a 280-pixel content area, the same 222-by-280 rectangle the
    // calendar tests paint and copy from y = 36.
    EXPECT_EQ(client.right, 222);
    EXPECT_EQ(client.bottom, 316);

    for (const SelectorPlace& place : kSelectorPlaces) {
        SCOPED_TRACE(place.id);
        HWND button = Item(place.id);
        ASSERT_NE(button, nullptr);
        const RECT rect = ChildRect(Hwnd(), button);
        EXPECT_EQ(rect.left, place.rect.left);
        EXPECT_EQ(rect.top, place.rect.top);
        EXPECT_EQ(rect.right, place.rect.right);
        EXPECT_EQ(rect.bottom, place.rect.bottom);
        EXPECT_EQ(WindowText(button), place.caption);
        const LONG style = GetWindowLongA(button, GWL_STYLE);
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON);
        EXPECT_TRUE(style & BS_PUSHLIKE);
        // The sixth, captionless button is placed but disabled.
        EXPECT_EQ(IsWindowEnabled(button) != FALSE, place.id != IDC_ACC_BLANK);
        // Only the first selector starts a group, so all six radio buttons form one group.
        EXPECT_EQ((style & WS_GROUP) != 0, place.id == IDC_ACC_ANALOG_CLOCK);
    }
    // The hidden static after the selectors closes their group.
    HWND closer = Item(IDC_ACC_GROUP_END);
    ASSERT_NE(closer, nullptr);
    EXPECT_FALSE(IsWindowVisible(closer));
    EXPECT_TRUE(GetWindowLongA(closer, GWL_STYLE) & WS_GROUP);
    EXPECT_EQ(WindowText(closer), "ダミー");
    // From the last selector the group wraps to the first, which holds only because the hidden
    // static starts the next group.
    EXPECT_EQ(GetNextDlgGroupItem(Hwnd(), Item(IDC_ACC_BLANK), FALSE), Item(IDC_ACC_ANALOG_CLOCK));

    // An empty section: the analog clock, drawn below the selector row.
    EXPECT_EQ(CheckedSelectors(), std::vector<int>{IDC_ACC_ANALOG_CLOCK});
    // y = 306 is 270 pixels into the content area that begins at y = 36; (5, 30) is still in the
    // selector area.
    EXPECT_EQ(ClientPixel(5, 36 + 270), kAnalogBackground);
    EXPECT_EQ(ClientPixel(20, 36 + 240), kWhite);
    EXPECT_NE(ClientPixel(5, 30), kAnalogBackground);
}

// A selector, the mode it must set and how many captionless paging buttons that content has.
struct SwitchCase {
    int selector;
    AccessoryMode mode;
    size_t yearButtons;
};

TEST_F(AccessoryWindowTest, SelectorsSwitchTheContent) {
    // A COLORREF keeps red in its low byte, so 255 is RGB(255, 0, 0), read back at (5, 45) when
    // the calculator shows.
    user.SetAccKey("CalcColor", "255");  // red
    Start();
    Show();
    // The calendar is chosen twice with another content between, so its buttons must be built
    // again after being torn down.
    const SwitchCase cases[] = {
        {IDC_ACC_DIGITAL_CLOCK, kDigitalClock, 0}, {IDC_ACC_YEAR_CALENDAR, kYearCalendar, 2},
        {IDC_ACC_CALCULATOR, kCalculator, 0},      {IDC_ACC_YEAR_CALENDAR, kYearCalendar, 2},
        {IDC_ACC_PHOTO_STAND, kPhotoStand, 0},     {IDC_ACC_ANALOG_CLOCK, kAnalogClock, 0},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.selector);
        Select(c.selector);
        EXPECT_EQ(Window().GetMode(), c.mode);
        EXPECT_EQ(CheckedSelectors(), std::vector<int>{c.selector});
        const std::vector<HWND> buttons = YearButtons(Hwnd());
        ASSERT_EQ(buttons.size(), c.yearButtons);
        if (c.yearButtons) {
            const RECT prev = ChildRect(Hwnd(), Window().Contents().prevYearButton->GetWindowHandle());
            const RECT next = ChildRect(Hwnd(), Window().Contents().nextYearButton->GetWindowHandle());
            EXPECT_EQ(prev.left, 180);
            EXPECT_EQ(prev.top, 41);
            EXPECT_EQ(prev.right, 200);
            EXPECT_EQ(prev.bottom, 61);
            EXPECT_EQ(next.left, 200);
            EXPECT_EQ(next.top, 41);
            EXPECT_EQ(next.right, 220);
            EXPECT_EQ(next.bottom, 61);
        } else {
            // Leaving the calendar clears its button and bitmap pointers, not only hides them.
            EXPECT_EQ(Window().Contents().prevYearButton, nullptr);
            EXPECT_EQ(Window().Contents().prevYearBitmap, nullptr);
        }
        switch (c.mode) {
        case kAnalogClock: EXPECT_EQ(ClientPixel(5, 306), kAnalogBackground); break;
        case kDigitalClock: EXPECT_EQ(ClientPixel(100, 300), kDigitalBackground); break;
        case kYearCalendar: EXPECT_EQ(ClientPixel(215, 300), kWhite); break;
        case kCalculator: EXPECT_EQ(ClientPixel(5, 45), RGB(255, 0, 0)); break;
        case kPhotoStand: EXPECT_NE(Window().Contents().photoControl, nullptr); break;
        }
    }
}

TEST_F(AccessoryWindowTest, SelectingTheCalendarAgainRebuildsItsButtonsAndKeepsTheYear) {
    // "2" starts the window on the year calendar.
    user.SetAccKey("ActiveAcc", "2");
    Start();
    Show();
    const int thisYear = Window().Contents().displayedYear;
    std::vector<HWND> before = YearButtons(Hwnd());
    ASSERT_EQ(before.size(), 2u);
    PostClick(Window().Contents().nextYearButton->GetWindowHandle());
    // The click is posted, so this pumps for up to 3000 ms until the year has stepped.
    PumpUntil([&] { return Window().Contents().displayedYear == thisYear + 1; }, 3000);
    Select(IDC_ACC_YEAR_CALENDAR);
    // Choosing the calendar again keeps the displayed year but replaces both paging buttons with
    // new windows.
    EXPECT_EQ(Window().Contents().displayedYear, thisYear + 1);
    std::vector<HWND> after = YearButtons(Hwnd());
    ASSERT_EQ(after.size(), 2u);
    for (HWND old : before) EXPECT_FALSE(IsWindow(old));
}

TEST_F(AccessoryWindowTest, UnknownContentShowsNothingAndIsWrittenBackUnchanged) {
    // 5 is the blank sixth button's place: it is no content either.
    for (int unknown : {7, 5, -1}) {
        SCOPED_TRACE(unknown);
        const std::string stored = std::to_string(unknown);
        user.SetAccKey("ActiveAcc", stored.c_str());
        Start();
        Show();
        // The unknown value is kept as the mode as it was read.
        EXPECT_EQ(Window().GetMode(), unknown);
        EXPECT_TRUE(CheckedSelectors().empty());
        // No content is drawn: the content area keeps the button-face colour.
        EXPECT_EQ(ClientPixel(100, 200), GetSysColor(COLOR_BTNFACE));
        Quit();
        // Quitting writes the unknown value back as it was read.
        EXPECT_EQ(user.AccKey("ActiveAcc"), stored);
    }

    // Once a selector is clicked, that content shows and is kept.
    Start();
    Show();
    Select(IDC_ACC_DIGITAL_CLOCK);
    EXPECT_EQ(ClientPixel(100, 300), kDigitalBackground);
    Quit();
    EXPECT_EQ(user.AccKey("ActiveAcc"), "1");
}

TEST_F(AccessoryWindowTest, QuitWithTheWindowOpenSavesItsPlace) {
    user.SetAccKey("WndPosX", "300");
    user.SetAccKey("WndPosY", "200");
    Start();
    Show();
    EXPECT_EQ(Corner().x, 300);
    EXPECT_EQ(Corner().y, 200);
    Select(IDC_ACC_YEAR_CALENDAR);
    // The window is moved while open, so only the saved position can explain 340 and 250 after
    // quitting.
    SetWindowPos(Hwnd(), nullptr, 340, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Quit();
    EXPECT_EQ(user.AccKey("WndPosX"), "340");
    EXPECT_EQ(user.AccKey("WndPosY"), "250");
    // With the window open at quit, "IsWindow" is "1" and the last content, the calendar, is saved
    // as "2".
    EXPECT_EQ(user.AccKey("IsWindow"), "1");
    EXPECT_EQ(user.AccKey("ActiveAcc"), "2");
}

TEST_F(AccessoryWindowTest, QuitWithTheWindowClosedKeepsTheSavedPlace) {
    user.SetAccKey("WndPosX", "300");
    user.SetAccKey("WndPosY", "200");
    Start();
    Show();
    Select(IDC_ACC_DIGITAL_CLOCK);
    SetWindowPos(Hwnd(), nullptr, 340, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Posted as the close box would, so the window ends only while PumpUntil pumps.
    PostMessageA(Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpUntil([&] { return Hwnd() == nullptr; }, 3000);
    ASSERT_EQ(Hwnd(), nullptr);
    Quit();
    // After the window was closed, quitting leaves the saved position as it was and writes
    // "IsWindow" as "0".
    EXPECT_EQ(user.AccKey("WndPosX"), "300");
    EXPECT_EQ(user.AccKey("WndPosY"), "200");
    EXPECT_EQ(user.AccKey("IsWindow"), "0");
    EXPECT_EQ(user.AccKey("ActiveAcc"), "1");

    // Never shown at all: the same two keys.
    user.SetAccKey("IsWindow", "1");
    // A manager that never showed its window still writes "IsWindow" as "0", and "ActiveAcc" keeps
    // the "1" it read.
    Start();
    Quit();
    EXPECT_EQ(user.AccKey("IsWindow"), "0");
    EXPECT_EQ(user.AccKey("ActiveAcc"), "1");
}

// Settings text for one placement; a null x or y leaves the key out.
struct PlaceCase {
    const char* name;
    const char* x;
    const char* y;
    bool exact;  // at (x, y); otherwise somewhere on the work area
};

TEST_F(AccessoryWindowTest, PlacedFromTheSettingsOrOntoTheWorkArea) {
    // Missing keys and "abc" parse to 0, "12x" to 12 and the overflowing "99999999999" to 0, so
    // these land at (0, 0), (0, 12) and (0, 40); the far values are moved until the whole window
    // lies on the work area.
    const PlaceCase cases[] = {
        {"no keys", nullptr, nullptr, true},        {"saved place", "300", "200", true},
        {"not a number", "abc", "12x", true},       {"far right", "5000", "5000", false},
        {"far left", "-3000", "100", false},        {"overflowing", "99999999999", "40", true},
    };
    RECT work{};
    // The work area is read once and holds for every case.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        user.SetAccKey("WndPosX", c.x);
        user.SetAccKey("WndPosY", c.y);
        Start();
        Show();
        RECT rect{};
        GetWindowRect(Hwnd(), &rect);
        if (c.exact) {
            EXPECT_EQ(rect.left, ParseSettingNumber(c.x));
            EXPECT_EQ(rect.top, ParseSettingNumber(c.y));
        } else {
            EXPECT_GE(rect.left, work.left);
            EXPECT_GE(rect.top, work.top);
            EXPECT_LE(rect.right, work.right);
            EXPECT_LE(rect.bottom, work.bottom);
        }
        Quit();
    }
}

TEST_F(AccessoryWindowTest, ReopenedInTheSameRunWhereItWasClosed) {
    user.SetAccKey("WndPosX", "300");
    user.SetAccKey("WndPosY", "200");
    Start();
    Show();
    SetWindowPos(Hwnd(), nullptr, 350, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // WM_CLOSE is sent, so the window is gone before SendMessageA returns, with no pumping.
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    ASSERT_EQ(Hwnd(), nullptr);
    Show();
    // A second Show in the same run reopens at the place the window had when it closed, not the
    // settings' 300, 200.
    EXPECT_EQ(Corner().x, 350);
    EXPECT_EQ(Corner().y, 260);

    // Closed at the origin counts as no place: the settings' place is used.
    SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    Show();
    EXPECT_EQ(Corner().x, 300);
    EXPECT_EQ(Corner().y, 200);
}

// One way of ending the window; managerGone is set when the ending destroys the manager too, so
// nothing more can be asked of it.
struct EndingCase {
    const char* name;
    void (*end)(AccessoryWindowTest& test, HWND window);
    bool managerGone;
};

// Every way the window can end destroys the calendar's buttons and their
// pictures once, and a new window builds them again.
TEST_F(AccessoryWindowTest, EveryEndingTearsTheContentDownAndReopeningRebuildsIt) {
    const EndingCase cases[] = {
        {"close box", [](AccessoryWindowTest&, HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, false},
        {"close message", [](AccessoryWindowTest&, HWND w) { SendMessageA(w, WM_CLOSE, 0, 0); }, false},
        {"destroyed from outside", [](AccessoryWindowTest&, HWND w) { DestroyWindow(w); }, false},
        {"launcher quits", [](AccessoryWindowTest& t, HWND) { t.Quit(); }, true},
    };
    user.SetAccKey("ActiveAcc", "2");
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Show();
        const int thisYear = Window().Contents().displayedYear;
        // The year is stepped first, to show that a window opened again starts from this year, not
        // the stepped one.
        PostClick(Window().Contents().nextYearButton->GetWindowHandle());
        ASSERT_TRUE(PumpUntil([&] { return Window().Contents().displayedYear == thisYear + 1; }, 3000));
        const HWND window = Hwnd();
        const std::vector<HWND> buttons = YearButtons(window);
        const HBITMAP pictures[] = {Window().Contents().prevYearBitmap, Window().Contents().nextYearBitmap};
        ASSERT_EQ(buttons.size(), 2u);
        // GetObjectType returns OBJ_BITMAP while a bitmap exists and 0 once it has been deleted.
        for (HBITMAP picture : pictures) ASSERT_EQ(GetObjectType(picture), static_cast<DWORD>(OBJ_BITMAP));

        c.end(*this, window);
        // Posted endings finish only while messages are pumped; up to 3000 ms are allowed.
        PumpUntil([&] { return !IsWindow(window); }, 3000);
        EXPECT_FALSE(IsWindow(window));
        for (HWND button : buttons) EXPECT_FALSE(IsWindow(button));
        for (HBITMAP picture : pictures) EXPECT_EQ(GetObjectType(picture), 0u) << "picture left behind";
        EXPECT_EQ(OpenHolidayFiles(), 0u) << "holiday file left open";
        if (c.managerGone) continue;
        EXPECT_EQ(Window().Contents().prevYearButton, nullptr);
        EXPECT_EQ(Window().Contents().nextYearBitmap, nullptr);

        Show();
        EXPECT_EQ(YearButtons(Hwnd()).size(), 2u);
        // Unlike choosing the calendar again, ending the window drops the stepped year.
        EXPECT_EQ(Window().Contents().displayedYear, thisYear);
        EXPECT_EQ(ClientPixel(215, 300), kWhite);
        Quit();
    }
}

// Enter and Escape, as keys or as the dialog commands they would become,
// leave the window open with its content.
TEST_F(AccessoryWindowTest, EnterAndEscapeLeaveTheWindowOpen) {
    user.SetAccKey("ActiveAcc", "2");
    Start();
    Show();
    SetForegroundWindow(Hwnd());
    ::SetFocus(Item(IDC_ACC_YEAR_CALENDAR));
    const HWND window = Hwnd();
    const HWND focused = GetFocus();
    // The focus must be on a selector so the posted keys reach a control inside the accessory
    // window.
    ASSERT_TRUE(focused == Item(IDC_ACC_YEAR_CALENDAR));

    // Taken by a modal loop of another window, as under the launcher.
    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        PostMessageA(focused, WM_KEYDOWN, key, 0);
        PostMessageA(focused, WM_KEYUP, key, 0xC0000000);
    }
    // A thread timer with no window fires through whatever loop is running, here the message box's
    // own, and closes the box after 300 ms by its OK command; "#32770" is the dialog window class.
    SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (HWND box = FindWindowA("#32770", "accessory-keys")) PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    // Blocks until the timer closes the box, while its modal loop dispatches the keys posted
    // above.
    MessageBoxA(launcher, "modal", "accessory-keys", MB_OK);
    PumpMessages(100);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));

    // Taken by a plain loop.
    for (UINT key : {VK_RETURN, VK_ESCAPE}) PostMessageA(focused, WM_KEYDOWN, key, 0);
    PumpMessages(100);
    EXPECT_TRUE(IsWindowVisible(window));

    // Sent straight to the window, as the dialog manager would turn Enter and Escape into IDOK and
    // IDCANCEL.
    for (int command : {IDOK, IDCANCEL}) SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    PumpMessages(100);
    EXPECT_TRUE(IsWindowVisible(window));
    // The same window handle shows the window was neither closed nor recreated.
    EXPECT_EQ(Hwnd(), window);
    EXPECT_EQ(YearButtons(window).size(), 2u);
    EXPECT_EQ(Window().GetMode(), kYearCalendar);
}

TEST_F(AccessoryWindowTest, HidesWithTheLauncherAndComesBackOnlyByItsButton) {
    Start();
    Show();
    const HWND window = Hwnd();
    PostMessageA(launcher, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages(100);
    EXPECT_FALSE(IsWindowVisible(launcher));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));

    PostMessageA(launcher, WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages(100);
    EXPECT_TRUE(IsWindowVisible(launcher));
    // Restoring the launcher does not bring the accessory window back.
    EXPECT_FALSE(IsWindowVisible(window));

    Show();
    EXPECT_EQ(Hwnd(), window);
    EXPECT_TRUE(IsWindowVisible(window));
    Quit();
    // A window only hidden with the launcher still counts as open when quitting.
    EXPECT_EQ(user.AccKey("IsWindow"), "1");
}

// The clocks are refreshed by the timers; the calendar is not.
TEST_F(AccessoryWindowTest, TimersRepaintTheClocksOnly) {
    struct TimerCase {
        const char* acc;
        bool repainted;
    };
    // "0" and "1" start on the two clocks, "2" on the year calendar.
    for (const TimerCase& c : {TimerCase{"0", true}, TimerCase{"1", true}, TimerCase{"2", false}}) {
        SCOPED_TRACE(c.acc);
        user.SetAccKey("ActiveAcc", c.acc);
        Start();
        Show();
        const COLORREF shown = ClientPixel(100, 300);
        HDC dc = GetDC(Hwnd());
        // The content area is painted over on the display without invalidating it, so only a
        // repaint by the window itself can bring its picture back.
        RECT content{0, 36, 222, 316};
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &content, blue);
        DeleteObject(blue);
        ReleaseDC(Hwnd(), dc);
        ASSERT_EQ(ClientPixel(100, 300), RGB(0, 0, 255));
        // Long enough for the clock timers to repaint; the calendar has nothing to redraw it.
        PumpMessages(1300);
        EXPECT_EQ(ClientPixel(100, 300), c.repainted ? shown : RGB(0, 0, 255));
        Quit();
    }
}

// The calendar as the window shows it, against the same year painted into
// memory.
class CalendarWindowTest : public AccessoryWindowTest {
protected:
    void SetUp() override {
        AccessoryWindowTest::SetUp();
        user.SetAccKey("ActiveAcc", "2");
        Start();
        Show();
        thisYear = Window().Contents().displayedYear;
    }
    // A separate AccessoryContents paints the year into a 222-by-280 memory canvas, compared with
    // the window's content copied from y = 36. The first excluded rectangle is the paging buttons,
    // at 180..220 by 41..61 in the window, so 180..220 by 5..25 here, widened by 2 pixels.
    void ExpectShowing(int year, int firstWeekday) {
        AccessoryContents expected;
        expected.host = &user.host;
        RECT rect{0, 0, 222, 280};
        expected.contentRect = rect;
        expected.displayedYear = year;
        expected.firstWeekday = firstWeekday;
        MemoryCanvas painted(222, 280), shown(222, 280);
        expected.DrawYearCalendar(painted.Dc(), &rect);
        shown.CopyFromWindow(Hwnd(), 0, 36);
        // The paging buttons, and the top line under the selectors' lower edge.
        EXPECT_TRUE(shown.SameAs(painted, {RECT{178, 3, 222, 27}, RECT{0, 0, 222, 1}}))
            << "window does not show " << year;
    }
    // Stepping forward into a year whose new year falls on weekday 0 is expected to record 7
    // rather than 0; stepping back keeps 0.
    int FirstWeekdayAfterStep(int year, bool forward) {
        const int weekday = user.host.Dates().WeekdayOfNewYear(year);
        return forward && weekday == 0 ? 7 : weekday;
    }
    int thisYear = 0;
};

TEST_F(CalendarWindowTest, PagingButtonsStepTheYearAndWriteItsFile) {
    ExpectShowing(thisYear, user.host.Dates().WeekdayOfNewYear(thisYear));
    EXPECT_TRUE(FileExists(user.HolidayFile(thisYear)));
    HWND prev = Window().Contents().prevYearButton->GetWindowHandle();
    HWND next = Window().Contents().nextYearButton->GetWindowHandle();

    PostClick(next);
    // PumpUntil returns once the year has changed, and the extra pump lets the repaint finish
    // before pixels are compared.
    ASSERT_TRUE(PumpUntil([&] { return Window().Contents().displayedYear == thisYear + 1; }, 3000));
    PumpMessages(100);
    ExpectShowing(thisYear + 1, FirstWeekdayAfterStep(thisYear + 1, true));
    EXPECT_TRUE(FileExists(user.HolidayFile(thisYear + 1)));

    // Two steps back go from thisYear + 1 to thisYear - 1.
    PostClick(prev);
    PostClick(prev);
    ASSERT_TRUE(PumpUntil([&] { return Window().Contents().displayedYear == thisYear - 1; }, 3000));
    PumpMessages(100);
    ExpectShowing(thisYear - 1, FirstWeekdayAfterStep(thisYear - 1, false));
    EXPECT_TRUE(FileExists(user.HolidayFile(thisYear - 1)));
}

// The previous-year button shows the blue left-pointing picture, the
// next-year button the red right-pointing one.
TEST_F(CalendarWindowTest, PagingButtonsShowTheirPictures) {
    struct PictureCase {
        const char* name;
        CKesButton* button;
        COLORREF shown, absent;
        // The sign turns the left-half count into a test for either direction.
        int pointingLeft;  // +1 when the picture's tip is on the left
    };
    const PictureCase cases[] = {
        {"previous", Window().Contents().prevYearButton, RGB(0, 0, 255), RGB(255, 0, 0), +1},
        {"next", Window().Contents().nextYearButton, RGB(255, 0, 0), RGB(0, 0, 255), -1},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        const RECT rect = ChildRect(Hwnd(), c.button->GetWindowHandle());
        int count = 0, stray = 0, leftHalf = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                const COLORREF pixel = ClientPixel(x, y);
                if (pixel == c.shown) {
                    ++count;
                    // For a button spanning x 180..200 the midpoint is 190, so pixels at x
                    // 180..189 count as the left half.
                    leftHalf += x < (rect.left + rect.right) / 2;
                }
                stray += pixel == c.absent;
            }
        EXPECT_GT(count, 30);
        EXPECT_EQ(stray, 0);
        // A triangle has more of itself on the side of its base.
        EXPECT_GT((count - 2 * leftHalf) * c.pointingLeft, 0) << count << " " << leftHalf;
    }
}

// Both clicks are handled before the window repaints.
TEST_F(CalendarWindowTest, TwoPagingsBeforeARepaint) {
    // Four rounds of two steps each, from thisYear up to thisYear + 8.
    for (int year = thisYear; year < thisYear + 8; year += 2) {
        SCOPED_TRACE(year);
        HWND next = Window().Contents().nextYearButton->GetWindowHandle();
        // Both clicks are posted before any pumping, so they queue up together.
        PostClick(next);
        PostClick(next);
        ASSERT_TRUE(PumpUntil([&] { return Window().Contents().displayedYear == year + 2; }, 3000));
        PumpMessages(100);
        EXPECT_EQ(Window().Contents().firstWeekday, FirstWeekdayAfterStep(year + 2, true));
        ExpectShowing(year + 2, FirstWeekdayAfterStep(year + 2, true));
    }
}

// The holiday settings replace the year's list; the window shows it once the
// launcher asks the accessories to refresh.
TEST_F(CalendarWindowTest, RefreshShowsChangedHolidays) {
    const int weekday = user.host.Dates().WeekdayOfNewYear(thisYear);
    ExpectShowing(thisYear, weekday);
    HolidayService& holidays = user.host.Holidays();
    // The year's holidays are replaced with three lines, written between opening and closing the
    // year's file.
    holidays.OpenHolidayFile(thisYear, 1);
    for (const char* line : {" 6_10\n", " 6_11\n", " 6_12\n"}) holidays.WriteHolidayLine(line, thisYear);
    holidays.CloseHolidayFile(thisYear, 1);

    MemoryCanvas before(222, 280);
    before.CopyFromWindow(Hwnd(), 0, 36);
    PumpMessages(1300);  // the timers leave the calendar alone
    MemoryCanvas still(222, 280);
    still.CopyFromWindow(Hwnd(), 0, 36);
    // Without a refresh the window still shows the old holidays.
    EXPECT_TRUE(still.SameAs(before));

    manager->RefreshAccessories();
    PumpMessages(150);
    // After the refresh the window matches a fresh paint that reads the new holidays, and so no
    // longer matches the picture from before.
    ExpectShowing(thisYear, weekday);
    MemoryCanvas after(222, 280);
    after.CopyFromWindow(Hwnd(), 0, 36);
    EXPECT_FALSE(after.SameAs(before));
}

}  // namespace
