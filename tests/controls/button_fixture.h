#pragma once
// Shared set-up of the button tests: a parent window, a button on it, and
// drivers that feed it mouse messages through the queue as real input comes.
#include <kestro/kes_button.h>
#include <gtest/gtest.h>

#include "message_pump.h"
#include "owner_callbacks.h"
#include "test_parent.h"

// Reads the button's protected state in place of the pointer it is given.
class ButtonPeek : public CKesButton {
public:
    static const ButtonPeek* Of(const CKesButton* button) { return static_cast<const ButtonPeek*>(button); }
    int Pressed() const { return pressed_; }
    int PointerInside() const { return pointerInside_; }
    HBITMAP Background() const { return background_; }
    HBITMAP Image() const { return image_; }
    HBITMAP Mask() const { return mask_; }
    const BITMAP& BackgroundInfo() const { return backgroundInfo_; }
    UINT HandlerCount() const { return handlerCount_; }
    const OwnerHandler* Handlers() const { return handlers_; }
};

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Posts the message to the button, as input arrives, and pumps the queue.
    void Post(UINT message, WPARAM wParam, int x, int y);
    void MoveTo(int x, int y) { Post(WM_MOUSEMOVE, 0, x, y); }
    void LeftDown(int x, int y) { Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y); }
    void LeftUp(int x, int y) { Post(WM_LBUTTONUP, 0, x, y); }
    void RightDown(int x, int y) { Post(WM_RBUTTONDOWN, MK_RBUTTON, x, y); }
    void RightUp(int x, int y) { Post(WM_RBUTTONUP, 0, x, y); }

    CKesButton* MakeButton(const char* caption, RECT rect, unsigned short id = 0);
    const ButtonPeek* Peek() const { return ButtonPeek::Of(button_); }

    TestParent parent_;
    CKesButton* button_ = nullptr;
    HWND window_ = nullptr;
};
