#pragma once
// Shared set-up of the numeric display tests: a parent window and a display
// on it, with its protected state readable.
#include <kestro/kes_num_led.h>
#include <gtest/gtest.h>

#include <string>

#include "test_parent.h"

class LedPeek : public CKesNumLed {
public:
    static const LedPeek* Of(const CKesNumLed* led) { return static_cast<const LedPeek*>(led); }
    // The cells as text; "" in the overflow state.
    std::string Cells() const { return cells_ ? std::string(cells_) : std::string(); }
    int PointPos() const { return pointPos_; }
    int Negative() const { return negative_; }
    int DigitCount() const { return digitCount_; }
    int DotSize() const { return dotSize_; }
    int KeyInput() const { return keyInput_; }
    UINT HandlerCount() const { return handlerCount_; }
};

class LedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A display at (10, 10) with this dot size and digit count.
    CKesNumLed* MakeLed(int dotSize, int digits);
    const LedPeek* Peek() const { return LedPeek::Of(led_); }

    TestParent parent_;
    CKesNumLed* led_ = nullptr;
};
