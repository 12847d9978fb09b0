// UTF-8 and code page 932 conversion, file encodings, and the normalised
// search match with its excerpts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "almanook_sdk/search_text.h"
#include "almanook_sdk/text_codec.h"

namespace {

// The system's own conversion, as a reference for the generated tables.
std::wstring SystemWide(const std::string& text, UINT codePage) {
    int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// ------------------------------------------------------------- code page
TEST(AnsiConversion, EveryDoubleByteCodeDecodesAsTheSystemDecodesIt) {
    int compared = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead >= 0xA0 && lead <= 0xDF) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            std::wstring system = SystemWide(pair, 932);
            // The system gives "・" for a pair without a character.
            if (system.size() != 1 || (system[0] == 0x30FB && pair != "\x81\x45")) continue;
            std::string ours = AnsiToUtf8(pair);
            ASSERT_EQ(SystemWide(ours, CP_UTF8), system) << std::hex << lead << " " << trail;
            ++compared;
        }
    }
    EXPECT_GT(compared, 7000);
}

struct ConversionCase {
    const char* ansi;
    const char* utf8;
};
const ConversionCase kRoundTrips[] = {
    {"abc 123", "abc 123"},
    {"予定表", "\xE4\xBA\x88\xE5\xAE\x9A\xE8\xA1\xA8"},
    {"ｱｲｳ", "\xEF\xBD\xB1\xEF\xBD\xB2\xEF\xBD\xB3"},
    {"①～", "\xE2\x91\xA0\xEF\xBD\x9E"},  // NEC row 13 and the full-width tilde
    {"ソ表", "\xE3\x82\xBD\xE8\xA1\xA8"},   // second bytes that are "\"
    {"", ""},
};

TEST(AnsiConversion, RoundTrips) {
    for (const ConversionCase& c : kRoundTrips) {
        EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << c.ansi;
        bool lossless = false;
        EXPECT_EQ(Utf8ToAnsi(c.utf8, &lossless), c.ansi) << c.ansi;
        EXPECT_TRUE(lossless) << c.ansi;
    }
}

TEST(AnsiConversion, CharactersTheCodePageLacksBecomeAStandIn) {
    // "é", the emoji and "𠮷" (outside the plane) have no code page 932 form.
    bool lossless = true;
    EXPECT_EQ(Utf8ToAnsi("caf\xC3\xA9 \xF0\x9F\x98\x80 \xF0\xA0\xAE\xB7\xE5\xAE\xB6", &lossless), "caf? ? ?家");
    EXPECT_FALSE(lossless);
    EXPECT_FALSE(HasAnsiForm(0xE9));
    EXPECT_TRUE(HasAnsiForm(0x5BB6));
}

TEST(AnsiConversion, BrokenBytesBecomeReplacementCharacters) {
    // A lead byte at the end, a lead byte before a byte that cannot follow it.
    EXPECT_EQ(AnsiToUtf8("a\x82"), "a\xEF\xBF\xBD");
    EXPECT_EQ(AnsiToUtf8("\x82\x20x"), "\xEF\xBF\xBD x");
    EXPECT_EQ(AnsiCharacterLength("\x82", 0), 1u);
    EXPECT_EQ(AnsiCharacterLength("\x82\xA0", 0), 2u);
}

// ------------------------------------------------------------------ UTF-8
struct Utf8Case {
    const char* bytes;
    bool valid;
};
const Utf8Case kUtf8Cases[] = {
    {"plain", true},
    {"\xE3\x81\x82", true},
    {"\xF0\x9F\x98\x80", true},
    {"\xC0\xAF", false},          // overlong "/"
    {"\xED\xA0\x80", false},      // a surrogate
    {"\xF4\x90\x80\x80", false},  // above U+10FFFF
    {"\xE3\x81", false},          // cut short
    {"\x80", false},              // a stray continuation byte
    {"\x83\x81\x83\x82", false},  // "メモ" in Shift-JIS
};

TEST(Utf8, WellFormedness) {
    for (const Utf8Case& c : kUtf8Cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
    EXPECT_EQ(ValidUtf8("a\x80" "b\xE3\x81"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, AppendWritesEveryLength) {
    std::string out;
    for (char32_t c : {U'A', U'\u00E9', U'\u3042', U'\U0001F600', char32_t{0xD800}}) AppendUtf8(out, c);
    EXPECT_EQ(out, "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

// ------------------------------------------------------------ text files
struct FileCase {
    std::string bytes;
    TextFileEncoding encoding;
    const char* text;
};

TEST(TextFiles, EncodingIsToldApartByTheBytes) {
    const FileCase cases[] = {
        {"\xEF\xBB\xBF\xE3\x83\xA1\xE3\x83\xA2", TextFileEncoding::Utf8WithBom, "\xE3\x83\xA1\xE3\x83\xA2"},
        {"\xE3\x83\xA1\xE3\x83\xA2", TextFileEncoding::Utf8, "\xE3\x83\xA1\xE3\x83\xA2"},
        {"\x83\x81\x83\x82", TextFileEncoding::ShiftJis, "\xE3\x83\xA1\xE3\x83\xA2"},
        {"ascii only", TextFileEncoding::Utf8, "ascii only"},
        {"\xEF\xBB\xBF\x83\x81", TextFileEncoding::Utf8WithBom, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const FileCase& c : cases) {
        TextFileEncoding found;
        EXPECT_EQ(DecodeTextFile(c.bytes, &found), c.text) << c.bytes;
        EXPECT_EQ(found, c.encoding) << c.bytes;
    }
}

// ---------------------------------------------------------- normalising
struct NormaliseCase {
    const char32_t* text;
    const char32_t* expected;
};
const NormaliseCase kNormaliseCases[] = {
    {U"ＡＢＣ　１２３", U"abc 123"},
    {U"Ａｂｃ", U"abc"},
    {U"ﾒﾓ", U"メモ"},
    {U"めも", U"メモ"},
    {U"ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟ ｳﾞ ﾜﾞ", U"ガギグ パピ ヴ ヷ"},
    {U"か\u3099は\u309A", U"ガパ"},  // combining marks
    {U"ｱﾞ", U"ア゛"},                  // no voiced ア: the mark stays
    {U"ﾞ", U"゛"},
    {U"ｰ～〜－−", U"ー~~--"},
    {U"ÄÖÜ ΑΒΓ АБВ", U"äöü αβγ абв"},
    {U"漢字は漢字", U"漢字ハ漢字"},
};

TEST(SearchNormalising, Table) {
    for (const NormaliseCase& c : kNormaliseCases) {
        std::u32string out = NormaliseForSearch(c.text);
        EXPECT_TRUE(out == c.expected) << "case " << (&c - kNormaliseCases);
    }
}

struct FindCase {
    const char* text;  // code page 932 here, converted for the test
    const char* key;
    bool found;
    const char* match;  // the matched part of the text as it is
};
const FindCase kFindCases[] = {
    {"明日の会議メモ", "ﾒﾓ", true, "メモ"},
    {"ｶﾞｲﾄﾞﾌﾞｯｸ", "ガイド", true, "ｶﾞｲﾄﾞ"},
    {"ガイドブック", "ｶﾞｲﾄﾞ", true, "ガイド"},
    {"ＴＯＫＹＯ駅", "tokyo", true, "ＴＯＫＹＯ"},
    {"やまだ たろう", "ﾀﾛｳ", true, "たろう"},
    {"ガイド", "カイ", false, ""},
    {"", "a", false, ""},
};

TEST(SearchKeys, FindGivesTheMatchInTheTextAsItIs) {
    for (const FindCase& c : kFindCases) {
        std::string text = AnsiToUtf8(c.text);
        SearchKey key = SearchKeyFromAnsi(c.key);
        size_t begin = 0, end = 0;
        ASSERT_EQ(key.Find(text, &begin, &end), c.found) << c.text << " / " << c.key;
        EXPECT_EQ(key.FoundIn(text), c.found);
        if (c.found) EXPECT_EQ(text.substr(begin, end - begin), AnsiToUtf8(c.match)) << c.text;
    }
    EXPECT_TRUE(SearchKey("").FoundIn("anything"));
    EXPECT_TRUE(SearchKey("").Empty());
}

TEST(SearchKeys, ExcerptCentresTheMatchAndMarksCuts) {
    std::string text = AnsiToUtf8("一二三四五六七八九十\r\n壱弐参四伍");
    SearchKey key = SearchKeyFromAnsi("十");
    size_t begin, end;
    ASSERT_TRUE(key.Find(text, &begin, &end));
    EXPECT_EQ(SearchExcerpt(text, begin, end, 6), AnsiToUtf8("…八九十  壱…"));
    EXPECT_EQ(SearchExcerpt(text, begin, end, 40), AnsiToUtf8("一二三四五六七八九十  壱弐参四伍"));
    // A match at the start: the window slides back inside the text.
    EXPECT_EQ(SearchExcerpt(text, 0, 3, 3), AnsiToUtf8("一二三…"));
    // A match at the end.
    EXPECT_EQ(SearchExcerpt(text, text.size() - 3, text.size(), 2), AnsiToUtf8("…四伍"));
}

}  // namespace
