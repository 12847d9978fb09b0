// The control framework: creation, the window procedure's dispatch, pointer
// tracking, window operations, owner handlers and the object's life cycle,
// checked through a control derived the way the library's own ones are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "destroy_watch.h"
#include "message_pump.h"
#include "message_recorder.h"
#include "owner_callbacks.h"
#include "probe_ctrl.h"
#include "test_parent.h"
#include "window_finder.h"

namespace {

// Window class name every probe control here is created with, so later creations in one run find
// the class already registered.
const char kProbeClass[] = "KESPROBE";

// Formats a handle with %#llx, the form the probe uses for handles in its recorded calls; a handle
// whose value is 0x1a2b becomes "0x1a2b".
std::string Handle(HWND window) {
    char text[32];
    std::snprintf(text, sizeof(text), "%#llx", Number(window));
    return text;
}

// Each test gets a fresh parent window and a probe control with id 77, placed at (10, 20) with
// size 60 x 40, whose owner handler table holds the codes 8, 9 and 1.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner callback log is shared by every test, so it is emptied before anything can
        // call into it.
        g_ownerCalls.Reset();
        probe_ = ProbeCtrl::Create(parent_.Handle(), kProbeClass, MakeRect(10, 20, 60, 40), 77, {8, 9, 1});
        ASSERT_NE(probe_->GetWindowHandle(), nullptr);
        window_ = probe_->GetWindowHandle();
        // Creation itself sends messages to the control; clearing the log leaves only what the
        // test body causes.
        probe_->calls.clear();
    }
    // Capture a test leaves behind is released. Tests that delete the control themselves set
    // probe_ to null. A second DestroyKesCtrl on a control with no window does nothing, as
    // DestroyThenDeleteDestroysTheWindowOnce shows.
    void TearDown() override {
        ReleaseCapture();
        if (probe_) {
            probe_->DestroyKesCtrl();
            delete probe_;
        }
    }

    TestParent parent_;
    ProbeCtrl* probe_ = nullptr;
    HWND window_ = nullptr;
};

// An object built without Create has no window, the stock system font, the focus and pointer flags
// cleared, the enabled flag set and no handler table.
TEST_F(FrameworkTest, DefaultConstructionHasNoWindowAndTheInitialValues) {
    ProbeCtrl bare;
    EXPECT_EQ(bare.GetWindowHandle(), nullptr);
    EXPECT_EQ(bare.GetFont(), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(bare.Focused(), 0);
    EXPECT_EQ(bare.PointerInside(), 0);
    EXPECT_EQ(bare.Enabled(), 1);
    EXPECT_EQ(bare.HandlerCount(), 0u);
    EXPECT_EQ(bare.Handlers(), nullptr);
}

TEST_F(FrameworkTest, CreatesAChildWindowThatFindsItsObject) {
    EXPECT_EQ(ClassName(window_), kProbeClass);
    EXPECT_EQ(GetParent(window_), parent_.Handle());
    EXPECT_EQ(GetDlgCtrlID(window_), 77);
    EXPECT_EQ(probe_->Id(), 77);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), DWORD(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE), 0);
    // The object pointer is kept in the window's user data, where the window procedure can find
    // its object from the handle.
    EXPECT_EQ(GetWindowLongPtrA(window_, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(probe_));
    EXPECT_EQ(GetWindowLongPtrA(window_, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(GetModuleHandleA(nullptr)));

    RECT placed;
    GetWindowRect(window_, &placed);
    // The window rectangle is in screen coordinates. Mapping its two corners into the parent's
    // client area gives the rectangle passed at creation.
    MapWindowPoints(nullptr, parent_.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, 60);
    EXPECT_EQ(placed.bottom - placed.top, 40);

    // The class belongs to the hosting program, double clicks on, no brush.
    WNDCLASSEXA info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), kProbeClass, &info));
    EXPECT_EQ(info.style, UINT(CS_DBLCLKS));
    EXPECT_EQ(info.hbrBackground, nullptr);
    EXPECT_EQ(info.hIcon, nullptr);
    EXPECT_EQ(info.cbClsExtra, 0);
    EXPECT_EQ(info.cbWndExtra, 0);
    EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
}

// Every creation registers the class. A failed registration is not treated as an error as long as
// the window can still be created.
TEST_F(FrameworkTest, RegistersTheClassOnEveryCreationAndIgnoresTheSecondRegistration) {
    // A second control of the same class: its registration fails and is ignored.
    ProbeCtrl* second = ProbeCtrl::Create(parent_.Handle(), kProbeClass, MakeRect(100, 20, 30, 30), 78, {});
    ASSERT_NE(second->GetWindowHandle(), nullptr);
    // Equal class atoms mean both windows use the one registered class.
    EXPECT_EQ(GetClassLongPtrA(second->GetWindowHandle(), GCW_ATOM), GetClassLongPtrA(window_, GCW_ATOM));
    second->DestroyKesCtrl();
    delete second;

    // Once the class is gone, the next creation registers it again.
    probe_->DestroyKesCtrl();
    ASSERT_TRUE(UnregisterClassA(kProbeClass, GetModuleHandleA(nullptr)));
    ProbeCtrl* third = ProbeCtrl::Create(parent_.Handle(), kProbeClass, MakeRect(100, 20, 30, 30), 79, {});
    EXPECT_NE(third->GetWindowHandle(), nullptr);
    third->DestroyKesCtrl();
    delete third;
}

TEST_F(FrameworkTest, CreationFailureLeavesNoWindowAndLaterOperationsDoNothing) {
    // A handle value given only so that window creation fails.
    HWND notAWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ffe1234));
    ProbeCtrl failed;
    failed.SetGeometry(MakeRect(0, 0, 10, 10));
    EXPECT_EQ(failed.mConstruct(notAWindow, "x", kProbeClass, 1), 0);
    EXPECT_EQ(failed.GetWindowHandle(), nullptr);

    // Without a window nothing takes the focus or repaints other windows.
    parent_.Focus();
    ValidateRect(parent_.Handle(), nullptr);
    EXPECT_EQ(failed.SetFocus(), nullptr);
    EXPECT_EQ(GetFocus(), parent_.Handle());
    // The font is still stored. The redraw request invalidates nothing, because there is no window
    // to redraw.
    failed.SetFont(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), TRUE);
    EXPECT_EQ(failed.GetFont(), GetStockObject(ANSI_VAR_FONT));
    EXPECT_FALSE(GetUpdateRect(parent_.Handle(), nullptr, FALSE));
    EXPECT_FALSE(failed.ShowWindow(SW_HIDE));
    EXPECT_FALSE(failed.SetWindowTextA("x"));
    // Destroying a windowless control must leave other windows, such as the parent, untouched.
    failed.DestroyKesCtrl();
    EXPECT_TRUE(IsWindow(parent_.Handle()));
}

// One message sent straight to the control, and the single call its handler is expected to record.
struct DispatchCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* call;  // what the control's handler was told; null for nothing
};

TEST_F(FrameworkTest, DispatchesEveryMessageToItsHandler) {
    // The parent's handle stands in as the scroll bar handle. The scroll handlers get it back
    // unchanged as their last argument.
    const HWND bar = parent_.Handle();
    const std::string barText = Handle(bar);
    // Key messages give the handler the key, the low word of lParam and its high word: 0x01500003
    // yields repeat 3 and flags 0x150. With WM_SYSKEYDOWN, 0x20000001 yields 1 and 0x2000, and
    // VK_F4 prints as 115.
    const DispatchCase cases[] = {
        {"left down", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6), "OnLButtonDown(1,5,6) inside=0 capture=0"},
        {"right down", WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8), "OnRButtonDown(2,7,8) inside=0 capture=0"},
        {"left double", WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 2), "OnLButtonDblClk(1,1,2) inside=0 capture=0"},
        {"right double", WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(3, 4), "OnRButtonDblClk(2,3,4) inside=0 capture=0"},
        {"left up", WM_LBUTTONUP, 0, MAKELPARAM(9, 9), "OnLButtonUp(0,9,9) inside=0 capture=0"},
        {"right up", WM_RBUTTONUP, 0, MAKELPARAM(9, 10), "OnRButtonUp(0,9,10) inside=0 capture=0"},
        // Coordinates are unsigned: a point left of the control is far right.
        {"left down, negative", WM_LBUTTONDOWN, 0, MAKELPARAM(-2, -3), "OnLButtonDown(0,65534,65533) inside=0 capture=0"},
        {"key down", WM_KEYDOWN, VK_DOWN, 0x01500003, "OnKeyDown(40,3,0x150)"},
        {"system key down", WM_SYSKEYDOWN, VK_F4, 0x20000001, "OnKeyDown(115,1,0x2000)"},
        {"horizontal scroll", WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0xFFFE), reinterpret_cast<LPARAM>(bar), nullptr},
        {"vertical scroll", WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 12), reinterpret_cast<LPARAM>(bar), nullptr},
        {"drop", WM_DROPFILES, 0x1234, 0, "OnDropFiles(0x1234)"},
        {"enable off", WM_ENABLE, FALSE, 0, "OnEnable(0) enabled=0"},
        {"enable on", WM_ENABLE, TRUE, 0, "OnEnable(1) enabled=1"},
        {"unknown", WM_USER + 5, 1, 2, nullptr},
        {"owner event without handler", KESM_OWNEREVENT, 1, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe_->calls.clear();
        // Every case answers 0, including the unknown message and an owner event that matches no
        // handler.
        LRESULT result = SendMessageA(window_, c.message, c.wParam, c.lParam);
        EXPECT_EQ(result, 0);
        std::vector<std::string> expected;
        if (c.call) expected.push_back(c.call);
        // Scroll handlers get the code, then the high word read as signed and widened to 32 bits.
        // SB_THUMBTRACK is 5 and position 0xFFFE is -2, printed as 0xfffffffe. SB_LINEDOWN is 1
        // and position 12 prints as 0xc.
        if (c.message == WM_HSCROLL) expected.push_back("OnHScroll(5,0xfffffffe," + barText + ")");
        if (c.message == WM_VSCROLL) expected.push_back("OnVScroll(1,0xc," + barText + ")");
        EXPECT_EQ(probe_->calls, expected);
    }
    // The enable cases run off then on, so the flag ends where it began.
    EXPECT_EQ(probe_->Enabled(), 1);
}

TEST_F(FrameworkTest, PaintsThroughOnPaint) {
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    EXPECT_EQ(probe_->calls, std::vector<std::string>{"OnPaint"});
    // An empty update region after the paint shows the paint path validated the window.
    EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
}

TEST_F(FrameworkTest, TracksFocusAndEnableState) {
    parent_.Focus();
    probe_->calls.clear();
    // SetFocus returns the window that had the focus before.
    EXPECT_EQ(probe_->SetFocus(), parent_.Handle());
    EXPECT_EQ(GetFocus(), window_);
    EXPECT_EQ(probe_->Focused(), 1);
    parent_.Focus();
    EXPECT_EQ(probe_->Focused(), 0);
    // Both handlers receive the parent's handle: the window that lost the focus, then the one that
    // gained it. Each string carries the focus flag at the time of the call.
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"OnSetFocus(" + Handle(parent_.Handle()) + ") focused=1",
                                                       "OnKillFocus(" + Handle(parent_.Handle()) + ") focused=0"}));

    probe_->calls.clear();
    probe_->EnableWindow(FALSE);
    EXPECT_EQ(probe_->Enabled(), 0);
    EXPECT_FALSE(IsWindowEnabled(window_));
    probe_->EnableWindow(TRUE);
    EXPECT_EQ(probe_->Enabled(), 1);
    EXPECT_EQ(probe_->calls, (std::vector<std::string>{"OnEnable(0) enabled=0", "OnEnable(1) enabled=1"}));
}

// The first move inside a 60 x 40 control sets the inside flag and takes the mouse capture.
TEST_F(FrameworkTest, HoldsTheCaptureWhileThePointerIsInside) {
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(probe_->PointerInside(), 1);
    EXPECT_EQ(GetCapture(), window_);

    // The move that leaves (here above the control) lets the capture go.
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(5, -1));
    EXPECT_EQ(probe_->PointerInside(), 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // The control spans x 0 to 59: x 59 is inside and x 60 is the first point outside.
    SendMessageA(window_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(59, 39));
    EXPECT_EQ(probe_->PointerInside(), 1);
    SendMessageA(window_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 39));
    EXPECT_EQ(probe_->PointerInside(), 0);

    // Releases let the capture go before their handler runs.
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(window_, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    SendMessageA(window_, WM_RBUTTONUP, 0, MAKELPARAM(6, 6));
    EXPECT_EQ(GetCapture(), nullptr);

    EXPECT_EQ(probe_->calls, (std::vector<std::string>{
                                 "OnMouseMove(0,5,5) inside=1 capture=1",
                                 "OnMouseMove(0,5,65535) inside=0 capture=0",
                                 "OnMouseMove(1,59,39) inside=1 capture=1",
                                 "OnMouseMove(1,60,39) inside=0 capture=0",
                                 "OnMouseMove(0,5,5) inside=1 capture=1",
                                 "OnLButtonUp(0,5,5) inside=1 capture=0",
                                 "OnMouseMove(0,6,6) inside=1 capture=1",
                                 "OnRButtonUp(0,6,6) inside=1 capture=0",
                             }));
}

// Alt+F4 and a right button release passed to default processing would reach
// the top-level window (a close request, a context menu). A plain child window
// shows that they do; the control keeps them.
TEST_F(FrameworkTest, KeepsSystemKeysAndRightReleasesFromDefaultProcessing) {
    // An ordinary child using DefWindowProcA shows what default processing does with the same
    // messages.
    WNDCLASSA plainClass = {};
    plainClass.lpfnWndProc = DefWindowProcA;
    plainClass.hInstance = GetModuleHandleA(nullptr);
    plainClass.lpszClassName = "KesTestPlainChild";
    RegisterClassA(&plainClass);
    HWND plain = CreateWindowExA(0, "KesTestPlainChild", "", WS_CHILD | WS_VISIBLE, 200, 20, 30, 30,
                                 parent_.Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(plain, nullptr);

    // Only close and context-menu requests arriving at the parent are recorded.
    MessageRecorder recorder({WM_SYSCOMMAND, WM_CONTEXTMENU});
    recorder.Watch(parent_.Handle());
    struct Case {
        HWND target;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<ExpectedMessage> atParent;
    };
    // The plain child's Alt+F4 ends as a posted SC_CLOSE at the parent, and its right release as a
    // sent WM_CONTEXTMENU naming the child. The control's rows expect nothing at all.
    const Case cases[] = {
        {plain, WM_SYSKEYDOWN, VK_F4, 0x20000001, {{WM_SYSCOMMAND, kPosted | kWParam, SC_CLOSE}}},
        {window_, WM_SYSKEYDOWN, VK_F4, 0x20000001, {}},
        {plain, WM_RBUTTONUP, 0, MAKELPARAM(3, 3), {{WM_CONTEXTMENU, kSent | kWParam, reinterpret_cast<WPARAM>(plain)}}},
        {window_, WM_RBUTTONUP, 0, MAKELPARAM(3, 3), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target == plain ? "plain child" : "control");
        SCOPED_TRACE(MessageName(c.message));
        recorder.Clear();
        SendMessageA(c.target, c.message, c.wParam, c.lParam);
        // The SC_CLOSE is posted, so the queue is pumped before the comparison.
        PumpMessages(50);
        // CompareSequence returns an empty string when the recorded messages match.
        EXPECT_EQ(CompareSequence(recorder.Of(parent_.Handle()), c.atParent), "");
    }
    DestroyWindow(plain);
}

// WM_CLOSE destroys only the control's window. The object stays usable, with its handle cleared
// and its id kept.
TEST_F(FrameworkTest, CloseDestroysTheWindowAndKeepsTheObject) {
    SendMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(probe_->GetWindowHandle(), nullptr);
    EXPECT_EQ(probe_->Id(), 77);
    EXPECT_TRUE(IsWindow(parent_.Handle()));
}

TEST_F(FrameworkTest, WindowOperationsActOnTheWindow) {
    const LONG base = WS_CHILD | WS_VISIBLE;
    // With 0 as the second argument the given bits are added; the call returns the style from
    // before.
    EXPECT_EQ(probe_->SetWindowStyle(WS_TABSTOP, 0), base);
    EXPECT_EQ(GetWindowLongA(window_, GWL_STYLE), LONG(base | WS_TABSTOP));
    // With 1 the style becomes exactly the given value, so WS_TABSTOP is dropped and 0x8000
    // appears.
    EXPECT_EQ(probe_->SetWindowStyle(WS_CHILD | WS_VISIBLE | 0x8000, 1), LONG(base | WS_TABSTOP));
    EXPECT_EQ(GetWindowLongA(window_, GWL_STYLE), LONG(base | 0x8000));

    // SetWindowAcceptable switches only WS_EX_ACCEPTFILES. The other extended bits, here
    // WS_EX_TRANSPARENT, stay, and the old extended style is returned.
    SetWindowLongA(window_, GWL_EXSTYLE, WS_EX_TRANSPARENT);
    EXPECT_EQ(probe_->SetWindowAcceptable(TRUE), LONG(WS_EX_TRANSPARENT));
    EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE), LONG(WS_EX_TRANSPARENT | WS_EX_ACCEPTFILES));
    EXPECT_EQ(probe_->SetWindowAcceptable(FALSE), LONG(WS_EX_TRANSPARENT | WS_EX_ACCEPTFILES));
    EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE), LONG(WS_EX_TRANSPARENT));

    EXPECT_TRUE(probe_->SetWindowTextA("テキスト"));
    char text[32] = {};
    // The A call counts bytes, not characters, so four characters give 8 here.
    EXPECT_EQ(probe_->GetWindowTextA(text, sizeof(text)), 8);
    EXPECT_STREQ(text, "テキスト");
    // A 3-byte buffer holds two bytes and the terminator.
    EXPECT_EQ(probe_->GetWindowTextA(text, 3), 2);  // truncated to the buffer

    // Position 30, 40 with size 20 x 10 gives right 30 + 20 = 50 and bottom 40 + 10 = 50.
    EXPECT_TRUE(probe_->SetWindowPos(nullptr, 30, 40, 20, 10, SWP_NOZORDER));
    RECT placed;
    GetWindowRect(window_, &placed);
    MapWindowPoints(nullptr, parent_.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 30);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.right, 50);
    EXPECT_EQ(placed.bottom, 50);

    probe_->ShowWindow(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(window_));
    probe_->ShowWindow(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(window_));

    // Fonts are stored, never deleted; redraw invalidates the whole control.
    HFONT font = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
    // The window is validated first, so any update region afterwards comes from SetFont.
    ValidateRect(window_, nullptr);
    probe_->SetFont(font, FALSE);
    EXPECT_EQ(probe_->GetFont(), font);
    EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE));
    probe_->SetFont(font, TRUE);
    RECT update;
    // Redrawing invalidates the whole client area: 20 x 10, the size set by SetWindowPos above.
    ASSERT_TRUE(GetUpdateRect(window_, &update, FALSE));
    EXPECT_EQ(update.right - update.left, 20);
    EXPECT_EQ(update.bottom - update.top, 10);
    probe_->DestroyKesCtrl();
    LOGFONTA still = {};
    // GetObjectA still fills a whole LOGFONTA after the control is destroyed, so destruction left
    // the font alive; deleting it stays with the caller.
    EXPECT_EQ(GetObjectA(font, sizeof(still), &still), int(sizeof(still)));
    DeleteObject(font);
}

TEST_F(FrameworkTest, HandlerTableHoldsTheClassCodesInOrder) {
    ASSERT_EQ(probe_->HandlerCount(), 3u);
    const OwnerHandler* table = probe_->Handlers();
    ASSERT_NE(table, nullptr);
    // GlobalSize accepts the table pointer and reports exactly three entries, so the table is a
    // global memory block sized to the codes.
    EXPECT_EQ(GlobalSize(const_cast<OwnerHandler*>(table)), 3 * sizeof(OwnerHandler));
    // Entries keep the order of the codes passed to Create, and all start with no callback and a
    // user value of 0.
    const DWORD codes[] = {8, 9, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table[i].code, codes[i]);
        EXPECT_EQ(table[i].callback, nullptr);
        EXPECT_EQ(table[i].user, 0);
    }
}

TEST_F(FrameworkTest, AddOwnerHandlerStoresOneCallbackPerKnownCode) {
    struct Case {
        DWORD code;
        OwnerCallback callback;
        LONG_PTR user;
        BOOL result;
    };
    const Case cases[] = {
        {3, OwnerCallbackA, 1, FALSE},        // not a code of this class
        {0x10008, OwnerCallbackA, 1, FALSE},  // only the 16-bit code matches
        {8, OwnerCallbackA, 11, TRUE},
        {8, OwnerCallbackB, 12, TRUE},  // replaces the first registration
        {1, OwnerCallbackA, 13, TRUE},
        {1, nullptr, 14, TRUE},  // unregisters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(probe_->AddOwnerHandler(c.code, c.callback, c.user), c.result) << "code " << c.code;
    }
    // Entry 0 (code 8) keeps only the last registration, B with 12. Entry 1 (code 9) was never
    // set. Entry 2 (code 1) was cleared by the null callback.
    const OwnerHandler* table = probe_->Handlers();
    EXPECT_EQ(table[0].callback, &OwnerCallbackB);
    EXPECT_EQ(table[0].user, 12);
    EXPECT_EQ(table[1].callback, nullptr);
    EXPECT_EQ(table[2].callback, nullptr);

    // An empty table takes no handler at all.
    ProbeCtrl* empty = ProbeCtrl::Create(parent_.Handle(), kProbeClass, MakeRect(100, 20, 30, 30), 78, {});
    EXPECT_EQ(empty->AddOwnerHandler(5, OwnerCallbackA, 1), FALSE);
    EXPECT_EQ(empty->HandlerCount(), 0u);
    empty->DestroyKesCtrl();
    delete empty;
}

TEST_F(FrameworkTest, SentEventsRunAtOnceAndAnswer) {
    MessageRecorder recorder({KESM_OWNEREVENT});
    recorder.Watch(window_);
    probe_->AddOwnerHandler(8, OwnerCallbackA, 11);
    // resultA sets what callback A returns, and mSendOwnerEvent hands that value back.
    g_ownerCalls.resultA = 0;
    EXPECT_EQ(probe_->mSendOwnerEvent(8), 0);
    EXPECT_EQ(g_ownerCalls.calls, (std::vector<OwnerCall>{{'A', 11}}));
    g_ownerCalls.resultA = -3;
    EXPECT_EQ(probe_->mSendOwnerEvent(8), -3);

    // No handler for the code: nothing is sent and nothing vetoes.
    EXPECT_EQ(probe_->mSendOwnerEvent(1), 1);
    // Each event message carries the callback's address as wParam and the registered user value as
    // lParam.
    EXPECT_EQ(CompareSequence(recorder.Of(window_),
                              {{KESM_OWNEREVENT, kSent | kWParam | kLParam, reinterpret_cast<WPARAM>(&OwnerCallbackA), 11},
                               {KESM_OWNEREVENT, kSent | kWParam | kLParam, reinterpret_cast<WPARAM>(&OwnerCallbackA), 11}}),
              "");
}

TEST_F(FrameworkTest, PostedEventsRunWhenTheQueueIsPumped) {
    MessageRecorder recorder({KESM_OWNEREVENT});
    recorder.Watch(window_);
    probe_->AddOwnerHandler(9, OwnerCallbackB, 21);
    probe_->AddOwnerHandler(1, OwnerCallbackA, 22);
    probe_->mPostOwnerEvent(9);
    // A posted event runs nothing until the queue is pumped.
    EXPECT_TRUE(g_ownerCalls.calls.empty());
    PumpMessages(0);
    EXPECT_EQ(g_ownerCalls.calls, (std::vector<OwnerCall>{{'B', 21}}));
    EXPECT_EQ(CompareSequence(recorder.Of(window_),
                              {{KESM_OWNEREVENT, kPosted | kWParam | kLParam, reinterpret_cast<WPARAM>(&OwnerCallbackB), 21}}),
              "");

    // An event whose control is destroyed before dispatch is never delivered.
    g_ownerCalls.calls.clear();
    probe_->mPostOwnerEvent(9);
    probe_->DestroyKesCtrl();
    PumpMessages(20);
    EXPECT_TRUE(g_ownerCalls.calls.empty());
}

// The window procedure calls a callback only when the callback and user value match one table
// entry, and returns that callback's result. Any other pair answers 0 and calls nothing.
TEST_F(FrameworkTest, OwnerEventMessageCallsOnlyARegisteredPair) {
    probe_->AddOwnerHandler(8, OwnerCallbackA, 11);
    probe_->AddOwnerHandler(9, OwnerCallbackB, 12);
    struct Case {
        OwnerCallback callback;
        LPARAM user;
        LRESULT result;
        std::vector<OwnerCall> calls;
    };
    const Case cases[] = {
        {OwnerCallbackA, 11, 7, {{'A', 11}}},
        {OwnerCallbackB, 12, 9, {{'B', 12}}},
        {OwnerCallbackA, 12, 0, {}},  // user value of another entry
        {OwnerCallbackB, 11, 0, {}},
        {OwnerCallbackA, 0, 0, {}},
    };
    for (const auto& c : cases) {
        g_ownerCalls.calls.clear();
        EXPECT_EQ(SendMessageA(window_, KESM_OWNEREVENT, reinterpret_cast<WPARAM>(c.callback), c.user), c.result);
        EXPECT_EQ(g_ownerCalls.calls, c.calls);
    }
}

TEST_F(FrameworkTest, DestroyThenDeleteDestroysTheWindowOnce) {
    // The watch counts how often each window is destroyed, so a second destruction would show as
    // 2.
    DestroyWatch watch;
    probe_->DestroyKesCtrl();
    EXPECT_EQ(probe_->GetWindowHandle(), nullptr);
    EXPECT_FALSE(IsWindow(window_));
    probe_->DestroyKesCtrl();  // no window any more: nothing happens
    // Deleting after DestroyKesCtrl finds no window and destroys nothing more.
    delete probe_;
    probe_ = nullptr;
    EXPECT_EQ(watch.Count(window_), 1);
}

TEST_F(FrameworkTest, DeleteDestroysAWindowThatStillExistsWithoutCallingHandlers) {
    DestroyWatch watch;
    // Focus and capture are taken first, so destroying the window sends focus and capture messages
    // while the object is being deleted.
    probe_->SetFocus();
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    // The object is a CKesCtrl while its destructor runs; the messages that
    // destroying a focused, captured window sends must not reach it.
    delete probe_;
    probe_ = nullptr;
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(watch.Count(window_), 1);
    EXPECT_TRUE(IsWindow(parent_.Handle()));
}

// A parent window of another user-interface thread, as a tool plug-in's
// window is to the program's controls.
class ParentThread {
public:
    // The manual-reset event is set once the worker's window exists and holds the foreground. The
    // constructor waits at most five seconds for it.
    ParentThread() {
        ready_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, Run, this, 0, &threadId_);
        WaitForSingleObject(ready_, 5000);
    }
    ~ParentThread() {
        // WM_QUIT ends the worker's GetMessageA loop, after which it destroys its window.
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        // The worker's window sends to controls of this thread while it goes.
        while (MsgWaitForMultipleObjects(1, &thread_, FALSE, 5000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
            PumpMessages(0);
        }
        CloseHandle(thread_);
        CloseHandle(ready_);
    }
    HWND Window() const { return window_; }

private:
    static DWORD WINAPI Run(void* self) {
        auto* owner = static_cast<ParentThread*>(self);
        // window_ is written here, before ready_ is set, so the constructor reads it only after
        // the wait.
        owner->window_ = CreateWindowExA(0, "STATIC", "other thread", WS_POPUP | WS_VISIBLE, 520, 100, 200, 100,
                                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(owner->window_);
        SetFocus(owner->window_);
        // The display's focus events for the new window come back through
        // this thread's queue; until they are handled they can still take the
        // focus away again after the test has moved it.
        PumpUntil([owner] { return GetForegroundWindow() == owner->window_ && GetFocus() == owner->window_; }, 2000);
        PumpMessages(100);
        SetEvent(owner->ready_);
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
        DestroyWindow(owner->window_);
        return 0;
    }
    HANDLE ready_;
    HANDLE thread_;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
};

// A child window alone already joins its thread's input to its parent's, so
// the first creation fails early on a class name no class can have: what
// remains is the control's own attachment, made before it creates the window
// and never undone.
TEST_F(FrameworkTest, AttachesTheCreatingThreadToTheParentsInput) {
    ParentThread other;
    ASSERT_NE(other.Window(), nullptr);
    // Separate input states: this thread cannot focus the other's window.
    SetFocus(other.Window());
    // While the two threads have separate input states, SetFocus on the other thread's window has
    // no effect.
    EXPECT_NE(GetFocus(), other.Window());

    ProbeCtrl refused;
    refused.SetGeometry(MakeRect(5, 5, 30, 30));
    // A 300-character class name makes creation fail after the input attachment has been made.
    const std::string tooLong(300, 'K');
    EXPECT_EQ(refused.mConstruct(other.Window(), "x", tooLong.c_str(), 3), 0);
    EXPECT_EQ(refused.GetWindowHandle(), nullptr);

    // One shared input state from now on: focus moves between the threads.
    SetFocus(other.Window());
    EXPECT_EQ(GetFocus(), other.Window());

    ProbeCtrl* child = ProbeCtrl::Create(other.Window(), kProbeClass, MakeRect(5, 5, 30, 30), 4, {});
    ASSERT_NE(child->GetWindowHandle(), nullptr);
    // SetFocus returns the other thread's window, which held the focus before.
    EXPECT_EQ(child->SetFocus(), other.Window());
    EXPECT_EQ(GetFocus(), child->GetWindowHandle());
    EXPECT_EQ(child->Focused(), 1);
    child->DestroyKesCtrl();
    delete child;
}

TEST_F(FrameworkTest, ParentDestructionClearsTheWindowMember) {
    TestParent* other = new TestParent();
    ProbeCtrl* child = ProbeCtrl::Create(other->Handle(), kProbeClass, MakeRect(0, 0, 10, 10), 5, {});
    ASSERT_NE(child->GetWindowHandle(), nullptr);
    // Deleting the parent destroys the child window as well, and the control clears its handle
    // when that happens.
    delete other;
    EXPECT_EQ(child->GetWindowHandle(), nullptr);
    // Deleting the object then finds no window to destroy.
    delete child;
}

}  // namespace
