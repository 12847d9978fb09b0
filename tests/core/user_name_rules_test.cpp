/*
 * Table-driven tests of IsUsableUserName. A name must be non-null and non-empty, and at most 64
 * characters, with a double-byte character counting as one. It must contain no path or bracket
 * characters and no control bytes, no leading or trailing space and no trailing dot. It must not
 * be a device name, with or without an extension, and must consist of whole double-byte
 * characters.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "userdata/user_name_rules.h"

namespace {

struct NameCase {
    std::string name;
    bool usable;
};

// Each mismatch names the failing name in its message, so one run reports every broken case.
void ExpectAll(const std::vector<NameCase>& cases) {
    for (const NameCase& c : cases) {
        EXPECT_EQ(IsUsableUserName(c.name.c_str()), c.usable) << "name \"" << c.name << "\"";
    }
}

TEST(UserNameRules, OrdinaryAndJapaneseNamesAreUsable) {
    ExpectAll({
        {"taro", true},
        {"Taro Yamada", true},
        {"a", true},
        {"user.name", true},
        {"山田", true},
        {"ソフト", true},     // 0x83 0x5C: the second byte is a backslash
        {"表示", true},       // 0x95 0x5C
        {"能力", true},       // 0x94 0x5C
        {"ポ", true},         // 0x83 0x7C: the second byte is a bar
        {"ﾐﾙﾈｱ", true},       // single-byte katakana
        {"con1", true},
        {"console", true},
        {"com10", true},
        {"lpt", true},
        {"nul_", true},
        {"xcon", true},
        {".hidden", true},
        {"a;b=c", true},
    });
}

TEST(UserNameRules, ForbiddenCharactersAreRefused) {
    std::vector<NameCase> cases = {{"", false}};
    // The string is built from the literal and stops at its terminator, so each of the 11
    // characters is tried both inside a name and on its own.
    for (char c : std::string("\\/:*?\"<>|[]")) {
        cases.push_back({std::string("ab") + c + "cd", false});
        cases.push_back({std::string(1, c), false});
    }
    // Only bytes 1 to 31 are tried, because a 0 byte would end the C string before the check sees
    // it.
    for (int c = 1; c < 0x20; ++c) cases.push_back({std::string("ab") + char(c) + "cd", false});
    // The literal is split because c and d are hex digits and would otherwise join the \x7F
    // escape.
    cases.push_back({"ab\x7F" "cd", false});
    cases.push_back({"山\\田", false});
    ExpectAll(cases);
    EXPECT_FALSE(IsUsableUserName(nullptr));
}

TEST(UserNameRules, DotsAndSurroundingSpacesAreRefused) {
    ExpectAll({
        {" taro", false},  // would share the profile section of "taro"
        {".", false},
        {"..", false},
        {"...", false},
        {"name.", false},
        {"name ", false},
        {"山田 ", false},
        {"山田.", false},
        {" ", false},
    });
}

TEST(UserNameRules, DeviceNamesAreRefusedWithOrWithoutExtension) {
    std::vector<NameCase> cases;
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "con", "Prn", "aUx", "nul"}) {
        cases.push_back({device, false});
        cases.push_back({std::string(device) + ".txt", false});
        cases.push_back({std::string(device) + ".tar.gz", false});
        cases.push_back({std::string(device) + " .txt", false});
    }
    for (char digit = '1'; digit <= '9'; ++digit) {
        for (const char* stem : {"COM", "com", "Com", "LPT", "lpt", "Lpt"}) {
            cases.push_back({stem + std::string(1, digit), false});
            cases.push_back({stem + std::string(1, digit) + ".log", false});
        }
    }
    // Only the digits 1 to 9 turn COM and LPT into device names.
    cases.push_back({"COM0", true});
    cases.push_back({"LPT0.txt", true});
    ExpectAll(cases);
}

TEST(UserNameRules, LengthCountsCharactersNotBytes) {
    ExpectAll({
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
    });
    std::string japanese64, japanese65;
    for (int i = 0; i < 64; ++i) japanese64 += "ソ";
    japanese65 = japanese64 + "a";
    ExpectAll({
        {japanese64, true},   // 128 bytes, 64 characters
        {japanese65, false},
    });
}

TEST(UserNameRules, BrokenDoubleByteCharactersAreRefused) {
    ExpectAll({
        {"ab\x83", false},        // lead byte at the end
        {"\x83" "a", true},       // 0x83 0x61 is a character
        {"\x83\x20", false},      // a space cannot follow a lead byte
        {"\x83\x0A" "b", false},
        {"\x83\x7F", false},
    });
}

}  // namespace
