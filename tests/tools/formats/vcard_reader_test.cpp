// vCard reading: the lines of 2.1, 3.0 and 4.0 files (folds, soft line
// breaks, base64 blocks, line ends), the transport of values settled into
// one form, several cards, and damaged input with the lines it names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/vcard_lines.h"
#include "kit/formats/vcard_reader.h"
#include "vcard_test_support.h"

namespace {

// Lets expected UTF-8 lines be written as u8 literals.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// ------------------------------------------------------------------ lines
TEST(VCardLines, ContinuationsAndLineEnds) {
    // Each case gives raw data, the logical lines it must split into, and the physical line each
    // one starts on.
    const struct {
        const char* name;
        std::string data;
        std::vector<std::string> lines;
        std::vector<size_t> numbers;
    } cases[] = {
        {"fold", "FN:Jo\r\n hn\r\nX:1\r\n", {"FN:John", "X:1"}, {1, 3}},
        {"soft break keeps the next line whole", "NOTE;ENCODING=QUOTED-PRINTABLE:a=\r\n b=0D=0A=\r\nc\r\nX:1\r\n",
         {"NOTE;ENCODING=QUOTED-PRINTABLE:a b=0D=0Ac", "X:1"}, {1, 4}},
        {"bare 2.1 encoding", "NOTE;QUOTED-PRINTABLE:a=\r\nb\r\n", {"NOTE;QUOTED-PRINTABLE:ab"}, {1}},
        {"blank line ends a soft break", "ORG;ENCODING=QUOTED-PRINTABLE:=C3=91=\r\n\r\nX:1\r\n",
         {"ORG;ENCODING=QUOTED-PRINTABLE:=C3=91", "X:1"}, {1, 3}},
        {"soft break before the card's end", "N;ENCODING=QUOTED-PRINTABLE:a=\r\nEND:VCARD\r\n",
         {"N;ENCODING=QUOTED-PRINTABLE:a", "END:VCARD"}, {1, 2}},
        {"equals at the end of base64 is no break", "PHOTO;ENCODING=b:QUJD=\r\nX:1\r\n",
         {"PHOTO;ENCODING=b:QUJD=", "X:1"}, {1, 2}},
        {"2.1 base64 up to the blank line", "PHOTO;ENCODING=BASE64;JPEG:QUJD\r\nREVG\r\n  R0hJ\r\n\r\nX:1\r\n",
         {"PHOTO;ENCODING=BASE64;JPEG:QUJDREVG R0hJ", "X:1"}, {1, 5}},
        {"fold splitting a character", "FN:\xE5\xB1\r\n \xB1\r\n", {U8(u8"FN:山")}, {1}},
        {"CR CR LF", "A:1\r\r\nB:2\r\r\n", {"A:1", "B:2"}, {1, 2}},
        {"CR inside a line of an LF file", "X:custom\r3\r\nY:4\n", {"X:custom\r3", "Y:4"}, {1, 2}},
        {"bare CR file", "A:1\rB:2\r", {"A:1", "B:2"}, {1, 2}},
        {"no final line end", "A:1\r\nEND:VCARD", {"A:1", "END:VCARD"}, {1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<LogicalLine> lines = SplitVCardLines(c.data);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]) << c.name;
            EXPECT_EQ(lines[i].lineNumber, c.numbers[i]) << c.name;
        }
    }
}

// ------------------------------------------------------------ one property
// The first line of the name in the first card, as FormatContentLine gives it.
std::string Settled(const std::string& data, const char* name) {
    VCardReadResult result = ReadVCards(data);
    // Streamed text is built only when the expectation fails, so front() is reached only with an
    // error present.
    EXPECT_TRUE(result.errors.empty()) << DescribeFormatError(result.errors.front());
    if (result.cards.empty()) return "<no card>";
    // Find gives the first property of that name, or null, which returns "<no line>".
    const ContentLine* line = result.cards.front().Find(name);
    return line ? FormatContentLine(*line) : "<no line>";
}

// Every card is brought to one form. 2.1 charsets and quoted-printable are decoded to UTF-8 and
// the values re-escaped the 3.0 way; CHARSET and ENCODING parameters go; bare types become TYPE=;
// 2.1 base64 becomes ENCODING=b. 3.0 escapes stay as written, Shift-JIS bytes without CHARSET are
// still decoded, and unknown lines are kept with their groups and quoted parameters.
TEST(VCardReading, TransportIsSettledIntoOneForm) {
    // Shift-JIS bytes of a name, placed raw in the first case's card.
    std::string sjisName = Utf8ToAnsi(U8(u8"安藤;ロイド;;;"));
    const struct {
        const char* name;
        std::string data;
        const char* property;
        std::string expected;
    } cases[] = {
        {"2.1 Shift-JIS bytes", "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS:" + sjisName + "\r\nEND:VCARD\r\n", "N",
         U8(u8"N:安藤;ロイド;;;")},
        {"2.1 quoted-printable Shift-JIS",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nADR;HOME;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:;;" +
             QuotedPrintable(Utf8ToAnsi(U8(u8"渋谷区"))).insert(9, "=\r\n") + ";;;150-8512;\r\nEND:VCARD\r\n",
         "ADR", U8(u8"ADR;TYPE=HOME:;;渋谷区;;;150-8512;")},
        {"2.1 line breaks and commas take 3.0 escapes",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a, b=0D=0Ac;d\\e\r\nEND:VCARD\r\n", "NOTE",
         "NOTE:a\\, b\\nc\\;d\\\\e"},
        {"2.1 escaped semicolon in a part", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Doe\\;Jr;John\r\nEND:VCARD\r\n", "N",
         "N:Doe\\;Jr;John"},
        {"2.1 bare types", "BEGIN:VCARD\r\nVERSION:2.1\r\nTEL;CELL;PREF:090\r\nEND:VCARD\r\n", "TEL",
         "TEL;TYPE=CELL,PREF:090"},
        {"ISO-8859-1", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=ISO-8859-1:Mu\xF1oz\r\nEND:VCARD\r\n", "FN",
         U8(u8"FN:Muñoz")},
        {"us-ascii quoted-printable",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;CHARSET=us-ascii;ENCODING=QUOTED-PRINTABLE:tab\t=0D=0A=\r\nnext\r\nEND:VCARD\r\n",
         "NOTE", "NOTE:tab\t\\nnext"},
        {"2.1 base64 becomes ENCODING=b",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nPHOTO;ENCODING=BASE64;JPEG:\r\n /9j/\r\n 4AA=\r\n\r\nEND:VCARD\r\n", "PHOTO",
         "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AA="},
        {"3.0 values stay as written", "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:a\\,b\\nc http\\://x\r\nEND:VCARD\r\n", "NOTE",
         "NOTE:a\\,b\\nc http\\://x"},
        {"3.0 Shift-JIS without CHARSET", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + Utf8ToAnsi(U8(u8"山田")) + "\r\nEND:VCARD\r\n",
         "FN", U8(u8"FN:山田")},
        {"unknown lines kept", "BEGIN:VCARD\r\nVERSION:4.0\r\nitem2.X-ABDATE;X-P=\"a:b\":2000-01-01\r\nEND:VCARD\r\n",
         "X-ABDATE", "item2.X-ABDATE;X-P=\"a:b\":2000-01-01"},
        {"bare CR in an LF file is a line break", "BEGIN:VCARD\r\nVERSION:4.0\r\nX-C;VALUE=TEXT:custom\r3\r\nEND:VCARD\r\n",
         "X-C", "X-C;VALUE=TEXT:custom\\n3"},
    };
    // The quoted-printable case inserts a soft break at character 9, so the reader must join the
    // lines before decoding; the last case shows a lone CR in a text value coming out as \n.
    for (const auto& c : cases) EXPECT_EQ(Settled(c.data, c.property), c.expected) << c.name;
}

TEST(VCardReading, VersionsAndSeveralCards) {
    // VERSION last (as some servers write it), a card without VERSION, 4.0,
    // blank lines between cards and no line end after the last.
    std::string data =
        "BEGIN:VCARD\r\nFN:A\r\nVERSION:3.0\r\nEND:VCARD\r\n\r\n\r\n"
        "BEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n"
        "begin:vcard\r\nversion:4.0\r\nfn:C\r\nend:vcard\r\n"
        "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:D\r\nEND:VCARD";
    VCardReadResult result = ReadVCards(data);
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(result.cards.size(), 4u);
    const VCardVersion versions[] = {VCardVersion::V30, VCardVersion::V30, VCardVersion::V40, VCardVersion::V21};
    const char* names[] = {"A", "B", "C", "D"};
    const size_t lines[] = {1, 7, 10, 14};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(result.cards[i].version, versions[i]) << i;
        ASSERT_NE(result.cards[i].Find("FN"), nullptr) << i;
        EXPECT_EQ(result.cards[i].Find("FN")->value, names[i]);
        // VERSION sets card.version and is not kept among the properties.
        EXPECT_EQ(result.cards[i].Find("VERSION"), nullptr) << "VERSION is the card's, not a line";
        EXPECT_EQ(result.cards[i].lineNumber, lines[i]);
    }
}

// GroupLabel pairs a line with the X-ABLabel of its group, matching groups without regard to case
// (ITEM2 with item2), taking off the _$!<...>!$_ wrapper and unescaping \,. An ungrouped line, or
// a group with no label, gives "".
TEST(VCardReading, GroupLabels) {
    VCardReadResult result = ReadVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nitem1.TEL:1\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\nITEM2.TEL:2\r\n"
        "item2.X-ABLabel:My\\, own\r\nTEL:3\r\nitem3.TEL:4\r\nEND:VCARD\r\n");
    ASSERT_EQ(result.cards.size(), 1u);
    const VCard& card = result.cards[0];
    std::vector<std::string> labels;
    for (const ContentLine& line : card.properties)
        if (line.name == "TEL") labels.push_back(card.GroupLabel(line));
    EXPECT_EQ(labels, (std::vector<std::string>{"Mobile", "My, own", "", ""}));
}

// ---------------------------------------------------------------- damage
TEST(VCardReading, DamagedInputIsReadAsFarAsItGoes) {
    const struct {
        const char* name;
        std::string data;
        size_t cards;
        std::vector<size_t> lines;
        std::vector<std::string> messages;
    } cases[] = {
        {"line without colon",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nno colon here\r\nTEL:1\r\nEND:VCARD\r\n", 1, {4},
         {U8(u8"項目名の後に「:」がありません")}},
        {"card never ended", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\n", 1, {1},
         {U8(u8"この連絡先に END:VCARD がありません")}},
        {"next card begins before the end",
         "BEGIN:VCARD\r\nFN:A\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n", 2, {1},
         {U8(u8"この連絡先に END:VCARD がありません")}},
        {"end without begin", "FN:stray\r\nEND:VCARD\r\n", 0, {1, 2},
         {U8(u8"BEGIN:VCARD と END:VCARD の間にない行です"), U8(u8"BEGIN:VCARD のない END:VCARD です")}},
        {"broken quoted-printable",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=ZZb\r\nEND:VCARD\r\n", 1, {4},
         {U8(u8"quoted-printable の「=」の後が 16 進数 2 桁ではありません")}},
        {"truncated base64", "BEGIN:VCARD\r\nVERSION:3.0\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQS\r\nEND:VCARD\r\n", 1,
         {3}, {U8(u8"BASE64 のデータが壊れています (読めたところまでを使います)")}},
        {"broken data URI", "BEGIN:VCARD\r\nVERSION:4.0\r\nPHOTO:data:image/png;base64,iV!!BOR\r\nEND:VCARD\r\n", 1,
         {3}, {U8(u8"BASE64 のデータが壊れています (読めたところまでを使います)")}},
        {"invalid UTF-8 that says it is",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nORG;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=91=80\r\nEND:VCARD\r\n", 1, {3},
         {U8(u8"UTF-8 として正しくないバイトがあります")}},
        {"unknown charset", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=KOI8-R:x\r\nEND:VCARD\r\n", 1, {3},
         {U8(u8"文字コード「KOI8-R」には対応していません")}},
        {"unknown version", "BEGIN:VCARD\r\nVERSION:5.0\r\nFN:A\r\nEND:VCARD\r\n", 1, {2},
         {U8(u8"VERSION「5.0」は読めません (2.1、3.0、4.0 のどれかです)")}},
        {"errors come in line order",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE;QUOTED-PRINTABLE:=G\r\n: x\r\nEND:VCARD\r\n", 1, {3, 4},
         {U8(u8"quoted-printable の「=」の後が 16 進数 2 桁ではありません"), U8(u8"行の始めに項目名がありません")}},
    };
    for (const auto& c : cases) {
        VCardReadResult result = ReadVCards(c.data);
        EXPECT_EQ(result.cards.size(), c.cards) << c.name;
        // Asserted so the loop below can index errors by the case's own count.
        ASSERT_EQ(result.errors.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(result.errors[i].line, c.lines[i]) << c.name;
            EXPECT_EQ(result.errors[i].message, c.messages[i]) << c.name;
        }
    }
}

// The bad base64 in the photo, joined across its fold, stays as written in the value,
// "/9j/4AAQ!!"; the second BEGIN closes the first card; and the last card, cut off with no END,
// still keeps its TEL.
TEST(VCardReading, DamagedCardsKeepWhatWasRead) {
    // The truncated photo keeps the bytes its whole groups give; the card
    // without END keeps its lines.
    VCardReadResult result = ReadVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\r\n !!\r\nBEGIN:VCARD\r\nFN:B\r\nTEL:1");
    ASSERT_EQ(result.cards.size(), 2u);
    ASSERT_NE(result.cards[0].Find("PHOTO"), nullptr);
    EXPECT_EQ(result.cards[0].Find("PHOTO")->value, "/9j/4AAQ!!");
    ASSERT_NE(result.cards[1].Find("TEL"), nullptr);
    EXPECT_EQ(result.cards[1].Find("TEL")->value, "1");
    EXPECT_EQ(result.errors.size(), 3u);  // the photo and both missing ends
}

// Empty input gives nothing and no error. Plain text gives no card and a single error at the first
// stray line for the whole run.
TEST(VCardReading, EmptyAndNonCardInput) {
    EXPECT_TRUE(ReadVCards("").cards.empty());
    EXPECT_TRUE(ReadVCards("").errors.empty());
    VCardReadResult text = ReadVCards("just some text\r\nmore text\r\n");
    EXPECT_TRUE(text.cards.empty());
    ASSERT_EQ(text.errors.size(), 1u) << "one error for a run of stray lines, not one a line";
    EXPECT_EQ(text.errors[0].line, 1u);
}

}  // namespace
