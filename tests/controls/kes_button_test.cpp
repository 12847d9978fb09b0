// The image button: its factory and font, the click and hover behaviour with
// the owner events it raises, its bitmaps and its life cycle.
#include <gtest/gtest.h>

#include <vector>

#include "button_fixture.h"
#include "destroy_watch.h"
#include "message_recorder.h"
#include "window_finder.h"

namespace {

// Owner events carry the callback pointer in wParam; this turns a callback into the value a
// recorded message is compared with.
WPARAM AsWParam(OwnerCallback callback) {
    return reinterpret_cast<WPARAM>(callback);
}

TEST_F(ButtonTest, FactoryCreatesATabStopWithTheCaption) {
    EXPECT_EQ(ClassName(window_), "KESBUTTON");
    char caption[16] = {};
    GetWindowTextA(window_, caption, sizeof(caption));
    EXPECT_STREQ(caption, "OK");
    EXPECT_EQ(GetDlgCtrlID(window_), 9);
    // Exactly these three style bits are expected, so any extra bit set by the factory fails the
    // check.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE)), DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    RECT placed;
    GetWindowRect(window_, &placed);
    // GetWindowRect gives screen coordinates. Mapping both corners into the parent's client area
    // lets them be compared with the rectangle given to the factory.
    MapWindowPoints(nullptr, parent_.Handle(), reinterpret_cast<POINT*>(&placed), 2);
    // MakeRect(20, 30, 40, 40) is left, top, width and height, so the button spans 20..60 across
    // and 30..70 down.
    EXPECT_EQ(placed.left, 20);
    EXPECT_EQ(placed.top, 30);
    EXPECT_EQ(placed.right, 60);
    EXPECT_EQ(placed.bottom, 70);
}

TEST_F(ButtonTest, CaptionFontIsSeventyPercentOfTheHeight) {
    struct Case {
        int height;
        LONG fontHeight;
    };
    // The font height is 70 % of the button's height, truncated: 25 * 0.7 = 17.5 gives 17, and 32
    // * 0.7 = 22.4 gives 22.
    const Case cases[] = {{20, 14}, {25, 17}, {32, 22}, {10, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        CKesButton* button = MakeButton("A", MakeRect(100, 10, 50, c.height));
        LOGFONTA font = {};
        // A full-size return from GetObjectA means the handle is a live font and the whole LOGFONT
        // was read back.
        ASSERT_EQ(GetObjectA(button->GetFont(), sizeof(font), &font), int(sizeof(font)));
        EXPECT_EQ(font.lfHeight, c.fontHeight);
        EXPECT_EQ(font.lfWidth, 0);
        EXPECT_EQ(font.lfEscapement, 0);
        EXPECT_EQ(font.lfOrientation, 0);
        EXPECT_EQ(font.lfWeight, 0);
        EXPECT_EQ(font.lfItalic, 0);
        EXPECT_EQ(font.lfUnderline, 0);
        EXPECT_EQ(font.lfStrikeOut, 0);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfOutPrecision, OUT_TT_PRECIS);
        EXPECT_EQ(font.lfClipPrecision, CLIP_CHARACTER_PRECIS);
        EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
        EXPECT_EQ(font.lfPitchAndFamily, VARIABLE_PITCH | FF_DECORATIVE);
        EXPECT_STREQ(font.lfFaceName, "");
        // Each case's button is destroyed before it is deleted, the same order TearDown uses.
        button->DestroyKesCtrl();
        delete button;
    }
}

TEST_F(ButtonTest, DeletesItsOwnCaptionFontButNoFontItWasGiven) {
    CKesButton* button = MakeButton("A", MakeRect(100, 10, 50, 20));
    HFONT caption = button->GetFont();
    // The test creates this font and hands it over with SetFont; it must outlive the button.
    HFONT given = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
    button->SetFont(given, FALSE);
    button->DestroyKesCtrl();
    delete button;
    LOGFONTA font;
    // GetObjectA returning 0 shows the button deleted the caption font it created itself, while
    // the font it was given still answers in full.
    EXPECT_EQ(GetObjectA(caption, sizeof(font), &font), 0);
    EXPECT_EQ(GetObjectA(given, sizeof(font), &font), int(sizeof(font)));
    DeleteObject(given);
}

TEST_F(ButtonTest, HandlerTableHoldsLeftAndRightClick) {
    // GlobalSize on the table pointer expects a global memory block sized for exactly two entries.
    ASSERT_EQ(Peek()->HandlerCount(), 2u);
    const OwnerHandler* table = Peek()->Handlers();
    EXPECT_EQ(GlobalSize(const_cast<OwnerHandler*>(table)), 2 * sizeof(OwnerHandler));
    EXPECT_EQ(table[0].code, 5u);
    EXPECT_EQ(table[1].code, 6u);

    // Only the two codes already in the table accept a handler. 0x10005 checks that the whole code
    // is compared, not just its low word.
    const DWORD known[] = {5, 6};
    const DWORD unknown[] = {0, 1, 2, 3, 4, 7, 8, 9, 13, 0x10005};
    for (DWORD code : known) EXPECT_TRUE(button_->AddOwnerHandler(code, OwnerCallbackA, 1)) << code;
    for (DWORD code : unknown) EXPECT_FALSE(button_->AddOwnerHandler(code, OwnerCallbackA, 1)) << code;
}

struct Step {
    UINT message;
    int x, y;
};

// The steps are posted one at a time. The sequence is what the recorder must see on the button, in
// order, and calls are the owner callbacks that actually ran.
struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<ExpectedMessage> sequence;
    std::vector<OwnerCall> calls;
    DWORD style = 0;  // style bits the owner sets first
};

TEST_F(ButtonTest, ReportsOnlyClicksThatEndInside) {
    const WPARAM a = AsWParam(OwnerCallbackA);
    const WPARAM b = AsWParam(OwnerCallbackB);
    // WM_SETFOCUS carries the window losing the focus, here the parent, which each case focuses
    // first.
    const WPARAM parent = reinterpret_cast<WPARAM>(parent_.Handle());
    const ExpectedMessage move = {WM_MOUSEMOVE, kPosted};
    const ExpectedMessage focus = {WM_SETFOCUS, kSent | kWParam, parent};
    // A click is reported only when the press and the release both happen over an armed button,
    // and a move over it arms it. A reported click disarms the button until the next move, unless
    // KBS_EVERYPRESS makes any press over it count. Leaving while pressed cancels the press. Each
    // report is an owner event posted right after the release.
    const ClickCase cases[] = {
        {"left click",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, {WM_LBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}},
         {{'A', 51}}},
        {"right click",
         {{WM_MOUSEMOVE, 5, 5}, {WM_RBUTTONDOWN, 5, 5}, {WM_RBUTTONUP, 5, 5}},
         {move, {WM_RBUTTONDOWN, kPosted}, focus, {WM_RBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, b, 52}},
         {{'B', 52}}},
        {"press, leave, come back, release",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 45, 5}, {WM_MOUSEMOVE, 5, 5},
          {WM_LBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, move, move, {WM_LBUTTONUP, kPosted}},
         {}},
        {"press, leave above, release outside",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 5, -4}, {WM_LBUTTONUP, 5, -4}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, move, {WM_LBUTTONUP, kPosted}},
         {}},
        {"fast double click",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDBLCLK, 5, 5},
          {WM_LBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, {WM_LBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}, {WM_LBUTTONDBLCLK, kPosted},
          {WM_LBUTTONUP, kPosted}},
         {{'A', 51}}},
        {"second click without a move in between",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDOWN, 5, 5},
          {WM_LBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, {WM_LBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}, {WM_LBUTTONDOWN, kPosted},
          {WM_LBUTTONUP, kPosted}},
         {{'A', 51}}},
        {"release without a press",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_RBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONUP, kPosted}, {WM_RBUTTONUP, kPosted}},
         {}},
        // A button whose every press counts: the double-click message is a
        // press over the button, even with no move since the first release.
        {"fast double click, counted",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDBLCLK, 5, 5},
          {WM_LBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, {WM_LBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}, {WM_LBUTTONDBLCLK, kPosted},
          {WM_LBUTTONUP, kPosted}, {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}},
         {{'A', 51}, {'A', 51}},
         KBS_EVERYPRESS},
        {"fast right double click, counted",
         {{WM_MOUSEMOVE, 5, 5}, {WM_RBUTTONDOWN, 5, 5}, {WM_RBUTTONUP, 5, 5}, {WM_RBUTTONDBLCLK, 5, 5},
          {WM_RBUTTONUP, 5, 5}},
         {move, {WM_RBUTTONDOWN, kPosted}, focus, {WM_RBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, b, 52}, {WM_RBUTTONDBLCLK, kPosted},
          {WM_RBUTTONUP, kPosted}, {KESM_OWNEREVENT, kPosted | kWParam | kLParam, b, 52}},
         {{'B', 52}, {'B', 52}},
         KBS_EVERYPRESS},
        {"second click without a move in between, counted",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDOWN, 5, 5},
          {WM_LBUTTONUP, 5, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, {WM_LBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}, {WM_LBUTTONDOWN, kPosted},
          {WM_LBUTTONUP, kPosted}, {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}},
         {{'A', 51}, {'A', 51}},
         KBS_EVERYPRESS},
        {"counted press, leave, come back, release",
         {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, 45, 5}, {WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONUP, 5, 5}},
         {{WM_LBUTTONDOWN, kPosted}, focus, move, move, {WM_LBUTTONUP, kPosted}},
         {},
         KBS_EVERYPRESS},
        {"counted double click whose second press is outside",
         {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDBLCLK, 45, 5},
          {WM_LBUTTONUP, 45, 5}},
         {move, {WM_LBUTTONDOWN, kPosted}, focus, {WM_LBUTTONUP, kPosted},
          {KESM_OWNEREVENT, kPosted | kWParam | kLParam, a, 51}, {WM_LBUTTONDBLCLK, kPosted},
          {WM_LBUTTONUP, kPosted}},
         {{'A', 51}},
         KBS_EVERYPRESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh button at (100, 100), so no state carries over; handler values 51
        // and 52 tell which click fired.
        CKesButton* button = MakeButton("case", MakeRect(100, 100, 40, 40));
        HWND window = button->GetWindowHandle();
        ASSERT_NE(window, nullptr);
        button->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 51);
        button->AddOwnerHandler(OE_RCLICK, OwnerCallbackB, 52);
        // The style is set before any input, so the case's first press already sees it.
        if (c.style) button->SetWindowStyle(c.style, 0);
        parent_.Focus();
        PumpMessages(0);
        // Set-up messages are pumped before the reset, so only calls caused by the steps are
        // compared.
        g_ownerCalls.Reset();
        {
            MessageRecorder recorder({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                      WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_SETFOCUS, KESM_OWNEREVENT});
            recorder.Watch(window);
            for (const auto& step : c.steps) {
                // Down and double-click messages carry their button's key flag, as real input
                // does; moves and releases carry none.
                WPARAM keys = step.message == WM_LBUTTONDOWN || step.message == WM_LBUTTONDBLCLK ? MK_LBUTTON
                              : step.message == WM_RBUTTONDOWN                                   ? MK_RBUTTON
                                                                                                 : 0;
                PostMessageA(window, step.message, keys, MAKELPARAM(step.x, step.y));
                PumpMessages(0);
            }
            EXPECT_EQ(CompareSequence(recorder.Of(window), c.sequence), "");
        }
        EXPECT_EQ(g_ownerCalls.calls, c.calls);
        // Capture is released before destruction, as in TearDown, so no case leaves the mouse
        // captured for the next.
        ReleaseCapture();
        button->DestroyKesCtrl();
        delete button;
    }
}

// Real input through the system: the class's double-click style turns the
// second press into a double-click message. The pair reports one click, or
// two when the owner asked for every press to count.
TEST_F(ButtonTest, RealDoubleClickReportsOneClickOrTwoWhenCounted) {
    ASSERT_TRUE(button_->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 81));
    POINT centre = {20, 20};
    ClientToScreen(window_, &centre);
    auto mouse = [](DWORD flags, LONG x = 0, LONG y = 0) {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = x;
        input.mi.dy = y;
        input.mi.dwFlags = flags;
        return input;
    };
    // SendInput's absolute coordinates run from 0 to 65535 across the primary screen. On a
    // 1920-pixel-wide screen, a centre at x 140 gives 140 * 65535 / 1919 = 4781.
    const LONG x = centre.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    const LONG y = centre.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    const ExpectedMessage click = {KESM_OWNEREVENT, kPosted | kWParam | kLParam, AsWParam(OwnerCallbackA), 81};

    for (bool counted : {false, true}) {
        SCOPED_TRACE(counted ? "every press counts" : "default");
        // Once set in the second round the style is never removed, so the rounds must run in this
        // order.
        if (counted) button_->SetWindowStyle(KBS_EVERYPRESS, 0);
        g_ownerCalls.Reset();
        // Away and back again, so that the button sees the pointer arrive.
        SetCursorPos(1020, 760);
        PumpMessages(50);
        INPUT moveIn = mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
        SendInput(1, &moveIn, sizeof(INPUT));
        // Waits up to 2000 ms for the button to record the pointer as inside before the clicks are
        // sent.
        PumpUntil([&] { return Peek()->PointerInside() == 1; }, 2000);

        MessageRecorder recorder({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, KESM_OWNEREVENT});
        recorder.Watch(window_);
        INPUT clicks[] = {mouse(MOUSEEVENTF_LEFTDOWN), mouse(MOUSEEVENTF_LEFTUP), mouse(MOUSEEVENTF_LEFTDOWN),
                          mouse(MOUSEEVENTF_LEFTUP)};
        // Sent together, the two press and release pairs fall within the double-click time, so the
        // class's CS_DBLCLKS style turns the second press into WM_LBUTTONDBLCLK.
        SendInput(4, clicks, sizeof(INPUT));
        // Five messages by default (down, up, click, double-click, up); six when the second
        // release is also reported.
        const size_t wanted = counted ? 6 : 5;
        PumpUntil([&] { return recorder.Of(window_).size() >= wanted; }, 2000);
        // A further pump catches anything arriving after the awaited count, such as an extra event
        // that should not be there.
        PumpMessages(50);
        std::vector<ExpectedMessage> sequence = {{WM_LBUTTONDOWN, kPosted}, {WM_LBUTTONUP, kPosted}, click,
                                                 {WM_LBUTTONDBLCLK, kPosted}, {WM_LBUTTONUP, kPosted}};
        std::vector<OwnerCall> calls = {{'A', 81}};
        if (counted) {
            sequence.push_back(click);
            calls.push_back({'A', 81});
        }
        EXPECT_EQ(CompareSequence(recorder.Of(window_), sequence), "");
        EXPECT_EQ(g_ownerCalls.calls, calls);
        // Past the double-click time, so that the next pair starts afresh.
        Sleep(GetDoubleClickTime() + 50);
    }
    // Leaves the pointer off the button for the tests that follow.
    SetCursorPos(1020, 760);
}

TEST_F(ButtonTest, ClickCallbackRunsOnceAndOnlyWhenTheQueueIsPumped) {
    ASSERT_TRUE(button_->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 61));
    // SendMessage runs the handlers at once, bypassing the queue. The click event itself is
    // posted, so no callback has run yet.
    SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageA(window_, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(g_ownerCalls.calls.empty());

    MSG queued;
    // PM_NOREMOVE only inspects the queue; the event stays there for the pump below.
    ASSERT_TRUE(PeekMessageA(&queued, window_, KESM_OWNEREVENT, KESM_OWNEREVENT, PM_NOREMOVE));
    EXPECT_EQ(queued.wParam, AsWParam(OwnerCallbackA));
    EXPECT_EQ(queued.lParam, 61);

    PumpMessages(0);
    EXPECT_EQ(g_ownerCalls.calls, (std::vector<OwnerCall>{{'A', 61}}));
    // Pumping again for 20 ms adds nothing, which shows the event was posted only once.
    PumpMessages(20);
    EXPECT_EQ(g_ownerCalls.calls.size(), 1u);
}

TEST_F(ButtonTest, RegistrationDecidesWhoHearsTheClick) {
    struct Case {
        const char* name;
        std::vector<std::pair<OwnerCallback, LONG_PTR>> registrations;
        std::vector<OwnerCall> calls;
    };
    // The cases run in order on the same button_, so each list builds on the state the previous
    // case left; the third case starts from B, silences it, then registers A.
    const Case cases[] = {
        {"null callback silences the click", {{OwnerCallbackA, 1}, {nullptr, 0}}, {}},
        {"second registration replaces the first", {{OwnerCallbackA, 1}, {OwnerCallbackB, 2}}, {{'B', 2}}},
        {"registered again after silencing", {{nullptr, 0}, {OwnerCallbackA, 3}}, {{'A', 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each registration for OE_LCLICK replaces the one before it.
        for (const auto& r : c.registrations) button_->AddOwnerHandler(OE_LCLICK, r.first, r.second);
        g_ownerCalls.Reset();
        MessageRecorder recorder({KESM_OWNEREVENT});
        recorder.Watch(window_);
        MoveTo(5, 5);
        LeftDown(5, 5);
        LeftUp(5, 5);
        EXPECT_EQ(g_ownerCalls.calls, c.calls);
        // A null callback posts no event at all, so the number of recorded events equals the
        // number of calls.
        EXPECT_EQ(recorder.Of(window_).size(), c.calls.size());
    }
}

TEST_F(ButtonTest, ButtonDownTogglesAndLeavingCancels) {
    MoveTo(5, 5);
    // The move sets PointerInside to 1; Pressed stays 0 until a press.
    EXPECT_EQ(Peek()->PointerInside(), 1);
    EXPECT_EQ(Peek()->Pressed(), 0);
    LeftDown(5, 5);
    EXPECT_EQ(Peek()->Pressed(), 1);
    EXPECT_EQ(GetFocus(), window_);
    RightDown(5, 5);  // each press toggles, whichever button
    EXPECT_EQ(Peek()->Pressed(), 0);
    RightDown(5, 5);
    EXPECT_EQ(Peek()->Pressed(), 1);
    // x 41 lies outside the 40-pixel width. Leaving clears both the pointer flag and the pressed
    // state.
    MoveTo(41, 5);
    EXPECT_EQ(Peek()->Pressed(), 0);
    EXPECT_EQ(Peek()->PointerInside(), 0);
}

TEST_F(ButtonTest, HandCursorWhileThePointerIsOver) {
    // The hand is loaded from the library module by resource number; the cursor it is compared
    // with comes from the system, since the instance is null.
    HCURSOR hand = LoadCursorA(GetModuleHandleA("KestroCtrl.dll"), MAKEINTRESOURCEA(104));
    HCURSOR arrow = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    ASSERT_NE(hand, nullptr);
    MoveTo(5, 5);
    EXPECT_EQ(GetCursor(), hand);
    // y 45 is below the 40-high button, so the pointer has left it.
    MoveTo(5, 45);
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(ButtonTest, TwoButtonsShareOneClassAndBothWork) {
    CKesButton* second = MakeButton("2", MakeRect(100, 30, 40, 40));
    HWND other = second->GetWindowHandle();
    ASSERT_NE(other, nullptr);
    // Both windows share one class atom. The class is registered once, in the executable's module,
    // with CS_DBLCLKS as its only class style.
    EXPECT_EQ(GetClassLongPtrA(other, GCW_ATOM), GetClassLongPtrA(window_, GCW_ATOM));
    WNDCLASSEXA info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "KESBUTTON", &info));
    EXPECT_EQ(info.style, UINT(CS_DBLCLKS));

    button_->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 1);
    second->AddOwnerHandler(OE_LCLICK, OwnerCallbackB, 2);
    // Each button gets its own move, press and release, pumped in turn, so A's call comes before
    // B's.
    for (HWND window : {window_, other}) {
        PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        PumpMessages(0);
    }
    EXPECT_EQ(g_ownerCalls.calls, (std::vector<OwnerCall>{{'A', 1}, {'B', 2}}));
    second->DestroyKesCtrl();
    delete second;
}

TEST_F(ButtonTest, SetBitmapAcceptsOnlyBitmaps) {
    // A real 6 x 3 bitmap, and a brush, which is a GDI object but not a bitmap.
    HBITMAP bitmap = CreateBitmap(6, 3, 1, 32, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(button_->SetBitmap(nullptr), 0);
    EXPECT_EQ(Peek()->Background(), nullptr);
    // The brush handle is refused and the background stays unset.
    EXPECT_EQ(button_->SetBitmap(reinterpret_cast<HBITMAP>(brush)), 0);
    EXPECT_EQ(Peek()->Background(), nullptr);
    EXPECT_EQ(button_->SetBitmap(bitmap), 1);
    EXPECT_EQ(Peek()->Background(), bitmap);
    // The bitmap's size is kept on acceptance and read back through BackgroundInfo.
    EXPECT_EQ(Peek()->BackgroundInfo().bmWidth, 6);
    EXPECT_EQ(Peek()->BackgroundInfo().bmHeight, 3);
    EXPECT_EQ(button_->SetBitmap(nullptr), 0);  // a null handle changes nothing
    EXPECT_EQ(Peek()->Background(), bitmap);
    // The bitmap stays with the caller.
    button_->DestroyKesCtrl();
    delete button_;
    // Cleared so that TearDown does not destroy and delete the button a second time.
    button_ = nullptr;
    BITMAP info;
    EXPECT_EQ(GetObjectA(bitmap, sizeof(info), &info), int(sizeof(info)));
    DeleteObject(bitmap);
    DeleteObject(brush);
}

TEST_F(ButtonTest, SetButtonImageKeepsOrClearsThePair) {
    HBITMAP image = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(4, 4, 1, 32, nullptr);
    // These two handles are deleted at once, so they no longer name live bitmaps.
    HBITMAP gone1 = CreateBitmap(4, 4, 1, 32, nullptr);
    HBITMAP gone2 = CreateBitmap(4, 4, 1, 32, nullptr);
    DeleteObject(gone1);
    DeleteObject(gone2);
    struct Case {
        const char* name;
        HBITMAP image, mask;
        int result;
        HBITMAP expectImage, expectMask;
    };
    // The cases run in order, each starting from the pair the previous one left. A null in either
    // argument changes nothing, one live handle is enough to store the whole pair, stale one
    // included, and two stale handles clear both.
    const Case cases[] = {
        {"valid pair", image, mask, 1, image, mask},
        {"null image keeps the pair", nullptr, mask, 0, image, mask},
        {"null mask keeps the pair", image, nullptr, 0, image, mask},
        {"one valid handle is enough", gone1, mask, 1, gone1, mask},
        {"neither valid clears both", gone1, gone2, 0, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(button_->SetButtonImage(c.image, c.mask), c.result);
        EXPECT_EQ(Peek()->Image(), c.expectImage);
        EXPECT_EQ(Peek()->Mask(), c.expectMask);
    }
    // A valid pair is restored so that RelButtonImage has something to release. It drops both
    // references without deleting the bitmaps.
    button_->SetButtonImage(image, mask);
    button_->RelButtonImage();
    EXPECT_EQ(Peek()->Image(), nullptr);
    EXPECT_EQ(Peek()->Mask(), nullptr);
    BITMAP info;
    EXPECT_EQ(GetObjectA(image, sizeof(info), &info), int(sizeof(info)));
    DeleteObject(image);
    DeleteObject(mask);
}

TEST_F(ButtonTest, DestroyClearsTheHandleAndDeleteDoesNotDestroyAgain) {
    // The watch is created before the destroy, so its hook sees every destruction start of this
    // window.
    DestroyWatch watch;
    button_->DestroyKesCtrl();
    EXPECT_EQ(button_->GetWindowHandle(), nullptr);
    EXPECT_FALSE(IsWindow(window_));
    delete button_;
    button_ = nullptr;
    // A count of 1 shows that the delete after DestroyKesCtrl did not start a second destruction.
    EXPECT_EQ(watch.Count(window_), 1);
}

TEST_F(ButtonTest, DeleteAloneDestroysTheWindow) {
    DestroyWatch watch;
    // The button holds the focus when the delete destroys it.
    button_->SetFocus();
    delete button_;
    button_ = nullptr;
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(watch.Count(window_), 1);
}

TEST_F(ButtonTest, CopiesReferToTheSameWindow) {
    // Copies share the window and the handler table; only one of the two may
    // be deleted, so the copies live in storage that is never destroyed.
    alignas(CKesButton) static unsigned char copyStorage[sizeof(CKesButton)];
    alignas(CKesButton) static unsigned char assignedStorage[sizeof(CKesButton)];
    auto* copy = new (copyStorage) CKesButton(*button_);
    EXPECT_EQ(copy->GetWindowHandle(), window_);
    EXPECT_EQ(copy->GetFont(), button_->GetFont());
    EXPECT_EQ(ButtonPeek::Of(copy)->Handlers(), Peek()->Handlers());

    // A default-constructed button starts without a window. Assignment then takes over button_'s
    // window, font and handler table.
    auto* assigned = new (assignedStorage) CKesButton();
    EXPECT_EQ(assigned->GetWindowHandle(), nullptr);
    *assigned = *button_;
    EXPECT_EQ(assigned->GetWindowHandle(), window_);
    EXPECT_EQ(assigned->GetFont(), button_->GetFont());
    EXPECT_NE(ButtonPeek::Of(assigned)->Handlers(), nullptr);
    EXPECT_EQ(ButtonPeek::Of(assigned)->Handlers(), Peek()->Handlers());

    // A handler registered through the copy is the button's own.
    copy->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 71);
    MoveTo(5, 5);
    LeftDown(5, 5);
    LeftUp(5, 5);
    // The callback registered through the copy fires on button_'s window, because both objects
    // share one table.
    EXPECT_EQ(g_ownerCalls.calls, (std::vector<OwnerCall>{{'A', 71}}));
}

TEST_F(ButtonTest, FactoryReturnsTheObjectWhenTheWindowCannotBeCreated) {
    RECT rect = MakeRect(0, 0, 20, 20);
    // The parent passed here is a value that is not a window handle, so window creation fails and
    // the object comes back without a window.
    CKesButton* orphan =
        CKesButton::NewKesCtrl(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ffe1234)), "x", &rect, 1);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GetWindowHandle(), nullptr);
    // Handlers can still be registered on an object that has no window.
    EXPECT_TRUE(orphan->AddOwnerHandler(OE_LCLICK, OwnerCallbackA, 1));
    orphan->DestroyKesCtrl();
    delete orphan;
}

}  // namespace
