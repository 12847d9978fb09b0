// Numbers of the "Acc" keys as read from the settings file.
#include <gtest/gtest.h>

#include <climits>

#include "accessories/accessory_settings.h"

namespace {

struct NumberCase {
    const char* text;
    int32_t value;
};

// Sign and leading digits are read and the rest is ignored; no digits gives 0, and so does any
// value outside int32: "2147483648" gives 0, not INT_MAX.
TEST(AccessorySettingNumbers, LeadingDigitsWithinRange) {
    const NumberCase cases[] = {
        {"", 0},           {"123", 123},          {"-45", -45},         {"+7", 7},
        {"12abc", 12},     {"abc", 0},            {"-", 0},             {" 42", 42},
        {"16777215", 16777215},                   {"2147483647", INT_MAX},
        {"2147483648", 0}, {"-2147483648", INT_MIN}, {"-2147483649", 0},
        {"99999999999999999999999", 0},           {"-99999999999999999999999", 0},
    };
    // The quoted text names the failing case in the output.
    for (const NumberCase& c : cases) EXPECT_EQ(ParseSettingNumber(c.text), c.value) << '"' << c.text << '"';
    // A null text reads as 0, like an empty one.
    EXPECT_EQ(ParseSettingNumber(nullptr), 0);
}

}  // namespace
