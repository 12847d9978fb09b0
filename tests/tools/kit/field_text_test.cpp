// A field's text: the code page 932 form the window shows, and the user's
// edits merged back so that what the user did not touch keeps its bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/format_error.h"
#include "kit/text/field_text.h"

namespace {

// U8 gives a u8 literal's UTF-8 bytes as a std::string; Ansi gives the same text converted to code
// page 932, as the window shows it.
std::string U8(const char8_t* text) { return Utf8Literal(text); }
std::string Ansi(const char8_t* text) { return Utf8ToAnsi(Utf8Literal(text)); }

// For each case: Shown is what the window gets, Utf8 must come back unchanged, and ShownWhole is
// false whenever some character is shown as '?', e.g. the emoji, a NUL, or bytes that are not
// UTF-8.
TEST(FieldText, ShowsCodePage932WithCrLfAndStandIns) {
    const struct {
        const char* name;
        std::string utf8;
        std::string shown;
        bool whole;
    } cases[] = {
        {"plain", U8(u8"買い物 apple"), Ansi(u8"買い物 apple"), true},
        {"lf line ends", "a\nb\n", "a\r\nb\r\n", true},
        {"bare cr", "a\rb", "a\r\nb", true},
        {"crlf kept", "a\r\nb", "a\r\nb", true},
        {"emoji", U8(u8"😀メモ"), "?" + Ansi(u8"メモ"), false},
        {"nul", std::string("a\0b", 3), "a?b", false},
        {"bytes that are no utf-8", "a\xFF\xFE" "b", "a??b", false},
        {"half-width kana", U8(u8"ﾒﾓ"), "\xD2\xD3", true},
        {"empty", "", "", true},
    };
    for (const auto& c : cases) {
        FieldText field(c.utf8);
        EXPECT_EQ(field.Shown(), c.shown) << c.name;
        EXPECT_EQ(field.Utf8(), c.utf8) << c.name;
        EXPECT_EQ(field.ShownWhole(), c.whole) << c.name;
    }
}

// Each case: the data, then what the field holds after each edit, and the
// data expected at the end.
struct EditCase {
    const char* name;
    std::string utf8;
    std::vector<std::string> edits;
    std::string expected;
};

TEST(FieldText, EditsKeepWhatTheUserDidNotTouch) {
    const std::string emoji = U8(u8"😀");
    const EditCase cases[] = {
        {"no edit", emoji + "a\nb", {"?a\r\nb"}, emoji + "a\nb"},
        {"typed after a stand-in", emoji + "abc", {"?abcd"}, emoji + "abcd"},
        {"typed before a stand-in", "x" + emoji, {"yx?"}, "yx" + emoji},
        {"stand-in deleted", emoji + "abc", {"abc"}, "abc"},
        {"a real question mark typed beside a stand-in", emoji + "abc", {"??abc"}, emoji + "?abc"},
        {"line break in an lf text", "one\ntwo", {"one\r\n\r\ntwo"}, "one\n\ntwo"},
        {"line break in a crlf text", "one\r\ntwo", {"one\r\nX\r\ntwo"}, "one\r\nX\r\ntwo"},
        {"new text gets crlf", "", {"a\r\nb"}, "a\r\nb"},
        {"several edits, stand-ins at both ends", emoji + "mid" + emoji, {"?mXd?", "?mXYd?"}, emoji + "mXYd" + emoji},
        {"a double-byte character over a single byte", "A", {Ansi(u8"ア")}, U8(u8"ア")},
        // The trail byte of ソ is a backslash: the kept tail must not start
        // inside the typed character.
        {"typed before a backslash", "\\", {Ansi(u8"ソ") + "\\"}, U8(u8"ソ\\")},
        {"a backslash replaced by a character ending in one", "\\\\", {Ansi(u8"ソ") + "\\"}, U8(u8"ソ\\")},
        {"japanese replaced in the middle", U8(u8"今日は晴れ😀"), {Ansi(u8"今日は雨") + "?"}, U8(u8"今日は雨😀")},
        {"everything cleared", emoji + "abc\n", {""}, ""},
    };
    for (const EditCase& c : cases) {
        FieldText field(c.utf8);
        // Edits are applied in order, so after the last one Shown must equal exactly what the user
        // last saw.
        for (const std::string& edit : c.edits) field.Edit(edit);
        EXPECT_EQ(field.Utf8(), c.expected) << c.name;
        EXPECT_EQ(field.Shown(), c.edits.back()) << c.name;
    }
}

// Edit returns true only when Utf8 changes. "?a" matches what is shown, so false; "?ab" adds b, so
// true; "ab" drops the emoji, so true, and the text is then shown whole.
TEST(FieldText, ReportsWhetherTheDataChanged) {
    const std::string emoji = U8(u8"😀");
    FieldText field(emoji + "a");
    EXPECT_FALSE(field.Edit("?a"));
    EXPECT_TRUE(field.Edit("?ab"));
    EXPECT_EQ(field.Utf8(), emoji + "ab");
    EXPECT_FALSE(field.ShownWhole());
    EXPECT_TRUE(field.Edit("ab"));
    EXPECT_TRUE(field.ShownWhole());
}

// FirstLineEnd returns the first line end in the text, whichever kind it is, and "\r\n" when there
// is none.
TEST(FieldText, FirstLineEnd) {
    EXPECT_EQ(FirstLineEnd("a\nb\r\n"), "\n");
    EXPECT_EQ(FirstLineEnd("a\r\nb\n"), "\r\n");
    EXPECT_EQ(FirstLineEnd("a\rb"), "\r");
    EXPECT_EQ(FirstLineEnd("a"), "\r\n");
}

}  // namespace
