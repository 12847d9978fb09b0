// What the free memo makes of a memo's text and bytes: title, order, hit
// text, export name, and the encodings a memo file comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/formats/format_error.h"
#include "tools/freememo/memo_encoding.h"
#include "tools/freememo/memo_text.h"

namespace {

// Same conversion as in the vCard tests: a u8 literal to std::string.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// CR LF and LF both end a line. Leading blank lines are skipped, and ASCII and full-width spaces
// are trimmed at both ends. The default cut is 100 characters plus an ellipsis, as the 120-x case
// shows.
TEST(MemoTitle, FirstLineWithContent) {
    const struct {
        const char* name;
        std::string text;
        std::string title;
    } cases[] = {
        {"first line", U8(u8"買い物\r\nりんご"), U8(u8"買い物")},
        {"lf", U8(u8"予定\nあと"), U8(u8"予定")},
        {"blank lines and spaces before", U8(u8"\r\n \r\n　 タイトル 　\r\nx"), U8(u8"タイトル")},
        {"byte-order mark", "\xEF\xBB\xBF" "abc", "abc"},
        {"empty", "", U8(u8"（空のメモ）")},
        {"only blanks", U8(u8"  \r\n\t\r\n　"), U8(u8"（空のメモ）")},
        {"long", std::string(120, 'x'), std::string(100, 'x') + U8(u8"…")},
    };
    for (const auto& c : cases) EXPECT_EQ(MemoTitle(c.text), c.title) << c.name;
    // The limit counts characters, not bytes: ten 3-byte kana cut at 5 keep 15 bytes and then the
    // ellipsis.
    EXPECT_EQ(MemoTitle(U8(u8"あいうえおかきくけこ"), 5), U8(u8"あいうえお…"));
}

// a.txt and b.txt tie on both pinned and time. std::sort is not stable, so their order here comes
// only from ListsBefore breaking the tie by file name.
TEST(MemoOrder, PinnedFirstThenMostRecentlyChanged) {
    std::vector<MemoOrderKey> memos = {
        {false, 100, "a.txt"}, {true, 50, "pinned-old.txt"}, {false, 300, "new.txt"},
        {true, 200, "pinned-new.txt"}, {false, 100, "b.txt"},
    };
    std::sort(memos.begin(), memos.end(), ListsBefore);
    std::vector<std::string> names;
    for (const MemoOrderKey& memo : memos) names.emplace_back(memo.fileName);
    EXPECT_EQ(names, (std::vector<std::string>{"pinned-new.txt", "pinned-old.txt", "new.txt", "a.txt", "b.txt"}));
}

TEST(MemoHitText, TitleAndTheWordsAroundTheMatch) {
    const std::string text = U8(u8"買い物リスト\r\n牛乳、卵、パン、バター、りんご、みかん、ぶどう、ヨーグルト、チーズ、ハム");
    size_t at = text.find(U8(u8"りんご"));
    // The match is given as byte offsets of its start and its end.
    std::string hit = MemoHitText(text, at, at + U8(u8"りんご").size());
    // 40 characters with the match in the middle; line breaks as spaces.
    EXPECT_EQ(hit, U8(u8"買い物リスト: …物リスト  牛乳、卵、パン、バター、りんご、みかん、ぶどう、ヨーグルト、チーズ、…"));
    // A long title is cut so the match still shows.
    const std::string longTitle = std::string(50, 'T') + "\r\nkey";
    hit = MemoHitText(longTitle, longTitle.size() - 3, longTitle.size());
    // The 50-T title is cut to 30 characters, and the ellipsis takes 3 bytes, hence substr(0, 33).
    EXPECT_EQ(hit.substr(0, 33), std::string(30, 'T') + U8(u8"…"));
    EXPECT_NE(hit.find("key"), std::string::npos);
}

// Reserved characters and tabs become underscores, and trailing dots and spaces go. Device names
// get a leading underscore even with an extension, a title with nothing left becomes the default
// name, and 70 characters are cut to 60.
TEST(ExportFileStem, ANameWindowsTakes) {
    const struct {
        std::string title, stem;
    } cases[] = {
        {U8(u8"買い物リスト"), U8(u8"買い物リスト")},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"trailing. . ", "trailing"},
        {"CON", "_CON"},
        {"com1.txt", "_com1.txt"},
        {"...", U8(u8"メモ")},
        {std::string(70, 'x'), std::string(60, 'x')},
        {"tab\there", "tab_here"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExportFileStem(c.title), c.stem) << c.title;
}

// Decoding and then encoding with the found encoding must give back the file's exact bytes. The
// encoding is passed by pointer because EncodeMemoText may change it.
TEST(MemoEncoding, EachFileReadsAndWritesBackTheSame) {
    const std::string text = U8(u8"メモ\r\nabc");
    const struct {
        const char* name;
        std::string bytes;
        MemoEncoding encoding;
    } cases[] = {
        {"utf-8", text, MemoEncoding::kUtf8},
        {"utf-8 with bom", "\xEF\xBB\xBF" + text, MemoEncoding::kUtf8WithBom},
        {"shift-jis", "\x83\x81\x83\x82\r\nabc", MemoEncoding::kShiftJis},
        {"utf-16le", std::string("\xFF\xFE\xE1\x30\xE2\x30\r\0\n\0a\0b\0c\0", 16), MemoEncoding::kUtf16Le},
        {"utf-16be", std::string("\xFE\xFF\x30\xE1\x30\xE2\0\r\0\n\0a\0b\0c", 16), MemoEncoding::kUtf16Be},
    };
    for (const auto& c : cases) {
        DecodedMemo memo = DecodeMemoBytes(c.bytes);
        EXPECT_EQ(memo.text, text) << c.name;
        EXPECT_EQ(memo.encoding, c.encoding) << c.name;
        EXPECT_EQ(memo.damagedLine, 0u) << c.name;
        EXPECT_FALSE(memo.binary) << c.name;
        MemoEncoding encoding = memo.encoding;
        EXPECT_EQ(EncodeMemoText(memo.text, &encoding), c.bytes) << c.name;
        EXPECT_EQ(encoding, c.encoding) << c.name;
    }
}

// damagedLine counts from 1; the round-trip cases show 0 as no damage.
TEST(MemoEncoding, DamageIsFoundOnItsLine) {
    // A lead byte without its trail byte on line 3 of a Shift-JIS file.
    DecodedMemo memo = DecodeMemoBytes("\x83\x81\r\nok\r\nbad \x83\r\n");
    EXPECT_EQ(memo.encoding, MemoEncoding::kShiftJis);
    EXPECT_EQ(memo.damagedLine, 3u);
    EXPECT_NE(memo.text.find(U8(u8"メ")), std::string::npos) << "what could be read is kept";
    // A byte-order mark promises UTF-8; a stray byte on line 2 breaks it.
    memo = DecodeMemoBytes("\xEF\xBB\xBFok\nbad \xFF\n");
    EXPECT_EQ(memo.encoding, MemoEncoding::kUtf8WithBom);
    EXPECT_EQ(memo.damagedLine, 2u);
    // Nothing that is text.
    EXPECT_TRUE(DecodeMemoBytes(std::string("PK\x03\x04\0\0", 6)).binary);
}

// Shift-JIS cannot hold the emoji, so the text is written as UTF-8 with a byte-order mark, and the
// caller learns of the change through the pointer.
TEST(MemoEncoding, ShiftJisWithoutTheCharacterBecomesUtf8) {
    MemoEncoding encoding = MemoEncoding::kShiftJis;
    const std::string text = U8(u8"絵文字😀");
    EXPECT_EQ(EncodeMemoText(text, &encoding), "\xEF\xBB\xBF" + text);
    EXPECT_EQ(encoding, MemoEncoding::kUtf8WithBom);
}

}  // namespace
