#include "led_fixture.h"

#include "message_pump.h"

void LedTest::SetUp() {
    led_ = MakeLed(2, 9);
    ASSERT_NE(led_->GetWindowHandle(), nullptr);
    PumpMessages(0);
}

void LedTest::TearDown() {
    if (led_) {
        led_->DestroyKesCtrl();
        delete led_;
    }
    PumpMessages(0);
}

CKesNumLed* LedTest::MakeLed(int dotSize, int digits) {
    // Left and top place the display; right and bottom carry dot size and digits.
    RECT rect = {10, 10, dotSize, digits};
    return CKesNumLed::NewKesCtrl(parent_.Handle(), "", &rect, 7);
}
