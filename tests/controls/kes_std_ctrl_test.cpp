// The standard control base and its three wrappers: creation and texts,
// subclassing, the lost-focus event, Enter and Escape, the scroll bar's
// operations and the date picker's.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <kestro/kes_std_date_time.h>
#include <kestro/kes_std_edit_box.h>
#include <kestro/kes_std_scroll_bar.h>

#include <cstdio>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "owner_callbacks.h"
#include "window_finder.h"

namespace {

// An edit wrapper made by hand, which writes down its scroll handlers and can
// take its subclass off again.
class EditProbe : public CKesStdEditBox {
public:
    // Unlike the wrappers' own factory, this builds the edit window through mConstruct with ID 31
    // and then switches the subclass on. The caller must push the probe into made_ so TearDown
    // frees it.
    static EditProbe* Create(HWND parent) {
        auto* probe = new EditProbe();
        RECT rect = MakeRect(10, 10, 120, 24);
        probe->mConstruct(parent, "EDIT", WS_CHILD | WS_VISIBLE | WS_BORDER, 31, &rect);
        probe->mSetSubClass(TRUE);
        return probe;
    }
    using CKesStdCtrl::mSetSubClass;
    // These accessors expose the base class's subclass flag, saved window procedure and parent for
    // checks.
    int Subclassed() const { return subclassed_; }
    WNDPROC PreviousProc() const { return previousProc_; }
    HWND Parent() const { return parent_; }
    // One entry per scroll handler call: 'h' or 'v' followed by the scroll code in decimal, for
    // example "h1" for SB_LINEDOWN.
    std::vector<std::string> calls;

protected:
    void OnHScroll(UINT code, UINT, HWND) override { Record('h', code); }
    void OnVScroll(UINT code, UINT, HWND) override { Record('v', code); }

private:
    // 16 bytes are enough, since a UINT needs at most ten digits, plus the letter and the
    // terminator.
    void Record(char kind, UINT code) {
        char entry[16];
        std::snprintf(entry, sizeof(entry), "%c%u", kind, code);
        calls.push_back(entry);
    }
};

class StdCtrlTest : public ::testing::Test {
protected:
    // The owner-callback log is global, so it is emptied before each test.
    void SetUp() override { g_ownerCalls.Reset(); }
    // Every wrapper has its window destroyed and is then deleted. The final pump handles messages
    // posted during destruction while the parent window still exists.
    void TearDown() override {
        for (CKesStdCtrl* control : made_) {
            control->DestroyKesStdCtrl();
            delete control;
        }
        PumpMessages(0);
    }
    // The control ID is always 40. Pumping after creation lets any messages the wrapper posts
    // while starting up take effect before the test looks.
    template <typename Wrapper>
    Wrapper* Make(DWORD style, RECT rect = MakeRect(10, 10, 120, 24)) {
        Wrapper* control = Wrapper::NewKesStdCtrl(parent_.Handle(), &rect, style, 40);
        made_.push_back(control);
        PumpMessages(0);
        return control;
    }

    TestParent parent_;
    std::vector<CKesStdCtrl*> made_;
};

// Each wrapper makes its standard control under the parent with ID 40. The edit box and picker are
// subclassed and take only a lost-focus handler. The scroll bar is not subclassed and takes none.
TEST_F(StdCtrlTest, WrappersCreateTheirStandardControlNamedKesStdCtrl) {
    struct Case {
        const char* name;
        CKesStdCtrl* control;
        const char* className;
        bool subclassed;
    };
    const Case cases[] = {
        {"edit", Make<CKesStdEditBox>(WS_CHILD | WS_VISIBLE | WS_BORDER), "Edit", true},
        {"picker", Make<CKesStdDateTime>(WS_CHILD | WS_VISIBLE), "SysDateTimePick32", true},
        {"scroll bar", Make<CKesStdScrollBar>(WS_CHILD | WS_VISIBLE | SBS_VERT, MakeRect(10, 40, 17, 80)),
         "ScrollBar", false},
    };
    for (const auto& c : cases) {
        HWND window = c.control->GetWindowHandle();
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_STRCASEEQ(ClassName(window).c_str(), c.className) << c.name;
        EXPECT_EQ(GetParent(window), parent_.Handle()) << c.name;
        EXPECT_EQ(GetDlgCtrlID(window), 40) << c.name;
        // GetClassInfoA with no instance finds the system class's own procedure. A window
        // procedure that differs from it means the wrapper has subclassed the window.
        WNDCLASSA info = {};
        GetClassInfoA(nullptr, ClassName(window).c_str(), &info);
        const bool replaced = GetWindowLongPtrA(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(info.lpfnWndProc);
        EXPECT_EQ(replaced, c.subclassed) << c.name;
        // Only a subclassed wrapper takes a handler, and only for code 2.
        EXPECT_EQ(c.control->AddOwnerHandler(OE_KILLFOCUS, OwnerCallbackA, 1) != FALSE, c.subclassed) << c.name;
        EXPECT_FALSE(c.control->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 1)) << c.name;
    }
    // The edit box shows the window name until its owner replaces it; the
    // picker shows its date instead.
    EXPECT_EQ(TextOf(cases[0].control->GetWindowHandle()), "KesStdCtrl");
    // InternalGetWindowText writes wide characters: the 32-byte buffer holds 16 of them, and
    // zero-filling keeps the result terminated.
    char name[32] = {};
    InternalGetWindowText(cases[2].control->GetWindowHandle(), reinterpret_cast<LPWSTR>(name), 16);
    EXPECT_EQ(std::wstring(reinterpret_cast<wchar_t*>(name)), L"KesStdCtrl");
}

TEST_F(StdCtrlTest, WindowOperationsActOnTheControl) {
    auto* edit = Make<CKesStdEditBox>(WS_CHILD | WS_VISIBLE);
    HWND window = edit->GetWindowHandle();
    EXPECT_TRUE(edit->SetWindowTextA("hello"));
    char text[16] = {};
    EXPECT_EQ(edit->GetWindowTextA(text, sizeof(text)), 5);
    EXPECT_STREQ(text, "hello");
    // SetWindowStyle returns the previous style, which lacks ES_READONLY, while the window's style
    // afterwards has it.
    EXPECT_EQ(static_cast<DWORD>(edit->SetWindowStyle(ES_READONLY, 0)) & ES_READONLY, 0u);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(edit->SetFocus(), parent_.Handle());
    EXPECT_EQ(GetFocus(), window);
    edit->EnableWindow(FALSE);
    EXPECT_FALSE(IsWindowEnabled(window));
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    edit->SetFont(font, FALSE);
    // SetFont works through a posted message, so the font changes only after the pump.
    EXPECT_NE(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));  // posted
    PumpMessages(0);
    EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));

    // The handle is cleared along with the window. The wrapper stays in made_, so TearDown still
    // calls DestroyKesStdCtrl on it and deletes it.
    edit->DestroyKesStdCtrl();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(edit->GetWindowHandle(), nullptr);
}

// These wrappers are not put in made_: deleting each one here must take its window with it, even
// while that window has the focus.
TEST_F(StdCtrlTest, DeletingAWrapperTakesItsWindowWithIt) {
    struct Case {
        const char* name;
        CKesStdCtrl* control;
    };
    RECT rect = MakeRect(10, 10, 120, 24);
    HWND parent = parent_.Handle();
    const Case cases[] = {
        {"edit", CKesStdEditBox::NewKesStdCtrl(parent, &rect, WS_CHILD | WS_VISIBLE, 41)},
        {"picker", CKesStdDateTime::NewKesStdCtrl(parent, &rect, WS_CHILD | WS_VISIBLE, 42)},
        {"scroll bar", CKesStdScrollBar::NewKesStdCtrl(parent, &rect, WS_CHILD | WS_VISIBLE | SBS_VERT, 43)},
    };
    for (const auto& c : cases) {
        HWND window = c.control->GetWindowHandle();
        ASSERT_TRUE(IsWindow(window)) << c.name;
        c.control->SetFocus();
        delete c.control;
        EXPECT_FALSE(IsWindow(window)) << c.name;
        PumpMessages(0);
    }
}

// The lost-focus event is delivered by a posted message, so it arrives only once the queue is
// pumped. It carries the registered callback and data 12.
TEST_F(StdCtrlTest, TheEditBoxReportsLosingTheFocus) {
    auto* edit = Make<CKesStdEditBox>(WS_CHILD | WS_VISIBLE);
    edit->AddOwnerHandler(OE_KILLFOCUS, OwnerCallbackA, 12);
    edit->SetFocus();
    PumpMessages(0);
    EXPECT_TRUE(g_ownerCalls.calls.empty());
    parent_.Focus();
    EXPECT_TRUE(g_ownerCalls.calls.empty());  // posted
    PumpMessages(0);
    EXPECT_EQ(g_ownerCalls.calls, std::vector<OwnerCall>({{'A', 12}}));
}

// Enter and Escape move the focus back to the parent, which fires the lost-focus handler once.
// Escape also empties the text. Any other key keeps both the focus and the text.
TEST_F(StdCtrlTest, EnterAndEscapeGiveTheFocusBackToTheParent) {
    struct KeyCase {
        const char* name;
        UINT key;
        const char* text;
    };
    const KeyCase cases[] = {
        {"Enter keeps the text", VK_RETURN, "typed"},
        {"Escape empties it", VK_ESCAPE, ""},
        {"another key changes nothing", VK_LEFT, "typed"},
    };
    for (const auto& c : cases) {
        g_ownerCalls.Reset();
        auto* edit = Make<CKesStdEditBox>(WS_CHILD | WS_VISIBLE);
        edit->AddOwnerHandler(OE_KILLFOCUS, OwnerCallbackA, 3);
        edit->SetWindowTextA("typed");
        edit->SetFocus();
        PressKey(edit->GetWindowHandle(), c.key);
        EXPECT_EQ(TextOf(edit->GetWindowHandle()), c.text) << c.name;
        // The focus is expected to leave for both Enter and Escape, and to stay for the left
        // arrow.
        const bool left = c.key != VK_LEFT;
        EXPECT_EQ(GetFocus() == parent_.Handle(), left) << c.name;
        EXPECT_EQ(g_ownerCalls.calls.size(), left ? 1u : 0u) << c.name;
    }
}

// WM_GETDLGCODE is given the pending key message. Both wrappers claim Enter and Escape but not
// Tab, and always ask for arrows.
TEST_F(StdCtrlTest, InsideADialogEnterAndEscapeReachTheWrappers) {
    CKesStdCtrl* wrappers[] = {Make<CKesStdEditBox>(WS_CHILD | WS_VISIBLE), Make<CKesStdDateTime>(WS_CHILD | WS_VISIBLE)};
    struct KeyCase {
        UINT key;
        bool wanted;
    };
    const KeyCase keys[] = {{VK_RETURN, true}, {VK_ESCAPE, true}, {VK_TAB, false}};
    for (CKesStdCtrl* wrapper : wrappers) {
        HWND window = wrapper->GetWindowHandle();
        for (const auto& k : keys) {
            MSG pending = {};
            pending.hwnd = window;
            pending.message = WM_KEYDOWN;
            pending.wParam = k.key;
            LRESULT code = SendMessageA(window, WM_GETDLGCODE, k.key, reinterpret_cast<LPARAM>(&pending));
            EXPECT_EQ((code & DLGC_WANTMESSAGE) != 0, k.wanted) << k.key;
            EXPECT_TRUE(code & DLGC_WANTARROWS) << k.key;
        }
    }
}

// Whatever range SetSel is given, the whole 13-character text ends up selected. SetLimitText, like
// SetSel, takes effect only after the pump.
TEST_F(StdCtrlTest, SetSelSelectsTheWholeTextWhateverItIsGiven) {
    auto* edit = Make<CKesStdEditBox>(WS_CHILD | WS_VISIBLE);
    edit->SetWindowTextA("0123456789abc");
    edit->SetSel(5, 10, 0);
    PumpMessages(0);
    // Starting both values at 9 makes it visible if EM_GETSEL writes nothing.
    DWORD start = 9, end = 9;
    SendMessageA(edit->GetWindowHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 13u);
    edit->SetLimitText(4);
    PumpMessages(0);
    EXPECT_EQ(SendMessageA(edit->GetWindowHandle(), EM_GETLIMITTEXT, 0, 0), 4);
}

// While subclassed, the wrapper's procedure passes scroll messages to the overrides and answers 0.
// The user data holds the wrapper pointer. KESM_OWNEREVENT answers 7 only for a registered
// callback-and-data pair. Once the subclass is removed, the saved procedure is back, scroll
// messages and new handlers no longer reach the wrapper, and the handler registered earlier gets
// no lost-focus call.
TEST_F(StdCtrlTest, ScrollMessagesStopAtTheWrapperUntilTheSubclassGoes) {
    EditProbe* probe = EditProbe::Create(parent_.Handle());
    made_.push_back(probe);
    HWND window = probe->GetWindowHandle();
    EXPECT_EQ(probe->Parent(), parent_.Handle());
    EXPECT_EQ(probe->Subclassed(), 1);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(probe));
    EXPECT_EQ(SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, 0), 0);
    EXPECT_EQ(SendMessageA(window, WM_VSCROLL, SB_PAGEUP, 0), 0);
    EXPECT_EQ(probe->calls, std::vector<std::string>({"h1", "v2"}));

    probe->AddOwnerHandler(OE_KILLFOCUS, OwnerCallbackA, 5);
    EXPECT_EQ(SendMessageA(window, KESM_OWNEREVENT, reinterpret_cast<WPARAM>(OwnerCallbackA), 5), 7);
    EXPECT_EQ(SendMessageA(window, KESM_OWNEREVENT, reinterpret_cast<WPARAM>(OwnerCallbackA), 6), 0);

    probe->mSetSubClass(FALSE);
    EXPECT_EQ(probe->Subclassed(), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(probe->PreviousProc()));
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(probe));
    probe->calls.clear();
    SendMessageA(window, WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_FALSE(probe->AddOwnerHandler(OE_KILLFOCUS, OwnerCallbackB, 1));
    g_ownerCalls.Reset();
    probe->SetFocus();
    parent_.Focus();
    PumpMessages(0);
    EXPECT_TRUE(g_ownerCalls.calls.empty());
}

// A new scroll bar has an empty 0..0 range, no page and position 0. In both settings below the
// limit equals max - min - page + 1: 19 - 0 - 6 + 1 = 14, and 11 - 2 - 3 + 1 = 7. SetScrollPos
// returns the position actually kept.
TEST_F(StdCtrlTest, TheScrollBarReadsAndWritesItsOwnSettings) {
    auto* bar = Make<CKesStdScrollBar>(WS_CHILD | WS_VISIBLE | SBS_VERT, MakeRect(10, 40, 17, 80));
    int min = 5, max = 5;
    bar->GetScrollRange(&min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(bar->GetScrollPage(), 0);
    EXPECT_EQ(bar->GetScrollPos(), 0);

    bar->SetScrollRange(0, 19, FALSE);
    bar->SetScrollPage(6, FALSE);
    EXPECT_EQ(bar->GetScrollLimit(), 14);
    EXPECT_EQ(bar->SetScrollPos(9, TRUE), 9);
    EXPECT_EQ(bar->GetScrollPos(), 9);
    EXPECT_EQ(bar->SetScrollPos(40, TRUE), 14);  // kept within the range less a page

    // The caller's mask is replaced: range and page apply too.
    SCROLLINFO info = {};
    info.fMask = SIF_POS;
    info.nMin = 2;
    info.nMax = 11;
    info.nPage = 3;
    info.nPos = 4;
    // The return value is the new position, 4.
    EXPECT_EQ(bar->SetScrollInfo(&info, FALSE), 4);
    EXPECT_EQ(info.cbSize, sizeof(SCROLLINFO));
    EXPECT_EQ(info.fMask, UINT(SIF_ALL));
    bar->GetScrollRange(&min, &max);
    EXPECT_EQ(min, 2);
    EXPECT_EQ(max, 11);
    EXPECT_EQ(bar->GetScrollPage(), 3);
    EXPECT_EQ(bar->GetScrollLimit(), 7);

    SCROLLINFO read = {};
    EXPECT_TRUE(bar->GetScrollInfo(&read, SIF_RANGE));
    EXPECT_EQ(read.nMax, 11);
    // Only the range was asked for, so the page keeps the zero it started with.
    EXPECT_EQ(read.nPage, 0u);  // not asked for

    bar->ShowScrollBar(FALSE);
    EXPECT_FALSE(IsWindowVisible(bar->GetWindowHandle()));
    bar->ShowScrollBar(TRUE);
    EXPECT_TRUE(IsWindowVisible(bar->GetWindowHandle()));
    EXPECT_TRUE(bar->EnableScrollBar(ESB_DISABLE_BOTH));
}

// A zeroed SYSTEMTIME has month and day 0, which the picker refuses, so the earlier date stays. In
// the format string, the quoted slashes are literal text.
TEST_F(StdCtrlTest, ThePickerTakesValidDatesOnly) {
    auto* picker = Make<CKesStdDateTime>(WS_CHILD | WS_VISIBLE);
    SYSTEMTIME date = {};
    date.wYear = 2009;
    date.wMonth = 12;
    date.wDay = 24;
    EXPECT_NE(picker->SetTime(&date), 0);
    SYSTEMTIME read = {};
    EXPECT_EQ(picker->GetTime(&read), DWORD(GDT_VALID));
    EXPECT_EQ(read.wYear, 2009);
    EXPECT_EQ(read.wMonth, 12);
    EXPECT_EQ(read.wDay, 24);

    SYSTEMTIME bad = {};
    EXPECT_EQ(picker->SetTime(&bad), 0);
    picker->GetTime(&read);
    EXPECT_EQ(read.wYear, 2009);
    EXPECT_EQ(read.wDay, 24);

    EXPECT_NE(picker->SetFormat("yyyy'/'MM'/'dd"), 0);
    EXPECT_EQ(TextOf(picker->GetWindowHandle()), "2009/12/24");
}

TEST_F(StdCtrlTest, ThePickerReportsLosingTheFocusButNotToItsCalendar) {
    auto* picker = Make<CKesStdDateTime>(WS_CHILD | WS_VISIBLE);
    HWND window = picker->GetWindowHandle();
    picker->AddOwnerHandler(OE_KILLFOCUS, OwnerCallbackB, 8);
    picker->SetFocus();
    // Dropping the calendar down moves the focus into it.
    SendMessageA(window, WM_SYSKEYDOWN, VK_DOWN, 0x20000000);
    PumpMessages(50);
    HWND calendar = reinterpret_cast<HWND>(SendMessageA(window, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(calendar, nullptr);
    // A lost focus whose new owner is the picker's own calendar must not reach the owner handler.
    SendMessageA(window, WM_KILLFOCUS, reinterpret_cast<WPARAM>(calendar), 0);
    PumpMessages(0);
    EXPECT_TRUE(g_ownerCalls.calls.empty());
    SendMessageA(window, DTM_CLOSEMONTHCAL, 0, 0);
    PumpMessages(0);
    // The log is emptied after the calendar closes, so only the following move to the parent is
    // counted.
    g_ownerCalls.Reset();
    picker->SetFocus();
    parent_.Focus();
    PumpMessages(0);
    EXPECT_EQ(g_ownerCalls.calls, std::vector<OwnerCall>({{'B', 8}}));
}

}  // namespace
