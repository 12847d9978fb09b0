/*
 * Before each test, SetUp makes a fresh 40 x 40 button captioned "OK" with id 9 on the test
 * parent, and TearDown destroys it. Post sends input through the queue and pumps it.
 */
#include "button_fixture.h"

void ButtonTest::SetUp() {
    g_ownerCalls.Reset();
    button_ = MakeButton("OK", MakeRect(20, 30, 40, 40), 9);
    ASSERT_NE(button_->GetWindowHandle(), nullptr);
    window_ = button_->GetWindowHandle();
    // Focus goes back to the parent, so each test starts with the button unfocused.
    parent_.Focus();
    PumpMessages(0);
}

void ButtonTest::TearDown() {
    ReleaseCapture();
    if (button_) {
        button_->DestroyKesCtrl();
        delete button_;
    }
}

void ButtonTest::Post(UINT message, WPARAM wParam, int x, int y) {
    PostMessageA(window_, message, wParam, MAKELPARAM(x, y));
    PumpMessages(0);
}

CKesButton* ButtonTest::MakeButton(const char* caption, RECT rect, unsigned short id) {
    return CKesButton::NewKesCtrl(parent_.Handle(), caption, &rect, id);
}
