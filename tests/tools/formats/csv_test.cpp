// CSV: quoting, line ends, the encodings read and written, an unclosed
// quote, and the columns of other programs' exports found by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/csv_columns.h"
#include "kit/formats/csv_reader.h"
#include "kit/formats/csv_writer.h"

namespace {

// Wraps Utf8Literal so u8 literals compare with std::string rows.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// rowLines holds the physical line each row starts on.
TEST(CsvReading, QuotingAndLineEnds) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<CsvRow> rows;
        std::vector<size_t> lines;
    } cases[] = {
        {"CR LF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"LF without a final line end", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"bare CR", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"comma, doubled quote and line breaks in quotes",
         "\"x, y\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"cr\ronly\"\r\nnext,row\r\n",
         {{"x, y", "say \"hi\"", "two\r\nlines", "cr\ronly"}, {"next", "row"}}, {1, 4}},
        {"empty fields quoted and not", "\"\",,\"\"\r\n,\r\n", {{"", "", ""}, {"", ""}}, {1, 2}},
        {"blank lines are no rows", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}, {1, 4}},
        {"text after the closing quote", "\"ab\"c,d\r\n", {{"abc", "d"}}, {1}},
        {"quote inside an unquoted field", "ab\"c,d\r\n", {{"ab\"c", "d"}}, {1}},
        {"trailing comma", "a,\r\n", {{"a", ""}}, {1}},
        {"one empty quoted field", "\"\"\r\n", {{""}}, {1}},
    };
    for (const auto& c : cases) {
        CsvReadResult result = ReadCsv(c.bytes);
        EXPECT_EQ(result.rows, c.rows) << c.name;
        EXPECT_EQ(result.rowLines, c.lines) << c.name;
        // None of these layouts counts as an error.
        EXPECT_TRUE(result.errors.empty()) << c.name;
    }
}

TEST(CsvReading, EncodingsAreToldApartByTheirBytes) {
    // Shift-JIS whose second bytes include 0x5C (ソ, 表), a minus sign and a
    // separate voiced mark; UTF-8 with and without a byte-order mark.
    std::string text = U8(u8"日付,内容,金額\r\n2024/01/05,ソフト表示 ﾃｽﾄ,－1500\r\n2024/01/06,ト゛ラッグ,\"1,580\"\r\n");
    std::vector<CsvRow> rows = {{U8(u8"日付"), U8(u8"内容"), U8(u8"金額")},
                                {"2024/01/05", U8(u8"ソフト表示 ﾃｽﾄ"), U8(u8"－1500")},
                                {"2024/01/06", U8(u8"ト゛ラッグ"), "1,580"}};
    const struct {
        const char* name;
        std::string bytes;
        TextFileEncoding encoding;
    } cases[] = {
        {"Shift-JIS", Utf8ToAnsi(text), TextFileEncoding::ShiftJis},
        {"UTF-8", text, TextFileEncoding::Utf8},
        {"UTF-8 with BOM", std::string(kUtf8ByteOrderMark) + text, TextFileEncoding::Utf8WithBom},
    };
    // ReadCsv detects the encoding from the bytes alone; all three must decode to the same UTF-8
    // rows, with the quoted "1,580" staying one field.
    for (const auto& c : cases) {
        CsvReadResult result = ReadCsv(c.bytes);
        EXPECT_EQ(result.encoding, c.encoding) << c.name;
        EXPECT_EQ(result.rows, rows) << c.name;
    }
    // The 0x5C byte of a yen amount reads as the backslash code page 932
    // has there (the pocket-money book reads it as a yen sign).
    EXPECT_EQ(ReadCsv(Utf8ToAnsi(U8(u8"\"お預り金額\"\r\n\"")) + "\\7,000\"\r\n").rows.at(1).at(0), "\\7,000");
}

// An unclosed quote takes the rest of the file into the field and reports the line where the quote
// opened.
TEST(CsvReading, UnclosedQuoteNamesTheLineWhereTheFieldBegan) {
    const struct {
        const char* name;
        std::string bytes;
        size_t line;
        std::vector<CsvRow> rows;
    } cases[] = {
        {"at the end", "a,b\r\n1,\"open\r\nstill\r\n", 2, {{"a", "b"}, {"1", "open\r\nstill\r\n"}}},
        {"after a field with line breaks", "\"x\ny\",1\n\"z\n", 3, {{"x\ny", "1"}, {"z\n"}}},
        {"first field", "\"", 1, {{""}}},
    };
    for (const auto& c : cases) {
        CsvReadResult result = ReadCsv(c.bytes);
        // ASSERT so that errors[0] exists before it is read.
        ASSERT_EQ(result.errors.size(), 1u) << c.name;
        EXPECT_EQ(result.errors[0].line, c.line) << c.name;
        EXPECT_EQ(result.errors[0].message,
                  U8(u8"「\"」で始まる項目が閉じられていません (ファイルの終わりまでを項目にしました)"))
            << c.name;
        EXPECT_EQ(result.rows, c.rows) << c.name;
    }
}

// Fields are quoted for a comma, a quote, any line break, or a space at either end; an inner space
// alone does not need quotes.
TEST(CsvWriting, QuotesWhatNeedsIt) {
    const struct {
        const char* name;
        CsvRow row;
        std::string text;
    } cases[] = {
        {"plain", {"a", U8(u8"日本語"), "1"}, U8(u8"a,日本語,1")},
        {"comma", {"1,580"}, "\"1,580\""},
        {"quote", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {"line breaks", {"a\r\nb", "c\nd", "e\rf"}, "\"a\r\nb\",\"c\nd\",\"e\rf\""},
        {"spaces at the ends", {" a", "b ", "c d"}, "\" a\",\"b \",c d"},
        {"empty fields", {"", ""}, ","},
        {"one empty field", {""}, "\"\""},
    };
    for (const auto& c : cases) {
        std::string text;
        AppendCsvRow(text, c.row);
        EXPECT_EQ(text, c.text) << c.name;
        // and it reads back as it was
        EXPECT_EQ(ReadCsv(WriteCsv({c.row}).bytes).rows, std::vector<CsvRow>{c.row}) << c.name;
    }
}

TEST(CsvWriting, EncodingsAndWhatShiftJisCannotHold) {
    // Characters code page 932 lacks are named outside the checks: the
    // checks' own texts are narrow strings in that code page.
    const std::string rare = U8(u8"𠮷");
    const std::string sushi = U8(u8"🍣");
    std::vector<CsvRow> rows = {{U8(u8"内容"), U8(u8"メモ")}, {U8(u8"ソフト"), U8(u8"丼") + rare + sushi + U8(u8"丼")}};
    const std::string text = U8(u8"内容,メモ\r\nソフト,丼") + rare + sushi + U8(u8"丼\r\n");
    CsvWriteResult utf8 = WriteCsv(rows);
    // The default output is UTF-8 with a byte-order mark; CsvEncoding::Utf8 leaves the mark out.
    EXPECT_EQ(utf8.bytes, std::string(kUtf8ByteOrderMark) + text);
    EXPECT_TRUE(utf8.unwritable.empty());
    EXPECT_EQ(WriteCsv(rows, CsvEncoding::Utf8).bytes, text);

    CsvWriteResult sjis = WriteCsv(rows, CsvEncoding::ShiftJis);
    EXPECT_EQ(sjis.bytes, Utf8ToAnsi(U8(u8"内容,メモ\r\nソフト,丼??丼\r\n")));
    EXPECT_EQ(sjis.unwritable, (std::vector<std::string>{rare, sushi}));
    // The written bytes are read back as Shift-JIS.
    CsvReadResult back = ReadCsv(sjis.bytes);
    EXPECT_EQ(back.encoding, TextFileEncoding::ShiftJis);
    EXPECT_EQ(back.rows[1][0], U8(u8"ソフト"));
}

TEST(CsvColumnsTest, FoundByAnyOfSeveralNames) {
    CsvRow header = {U8(u8"\uFEFF取引日"),    "E-mail Address", U8(u8"出金金額(円)"), U8(u8"入金金額（円）"),
                     U8(u8"ﾒﾓ"),              U8(u8"Ｆｉｒｓｔ　Ｎａｍｅ"), "Given Yomi", U8(u8"利用店名・商品名")};
    // Header matching ignores a leading byte-order mark, case, a unit in brackets of either width,
    // katakana width, full-width letters and spaces, and spaces.
    CsvColumns columns(header);
    const struct {
        const char* name;
        std::vector<std::string> names;
        int exact;
    } cases[] = {
        {"first of the names that is there", {U8(u8"日付"), U8(u8"利用日"), U8(u8"取引日")}, 0},
        {"case", {"e-mail address"}, 1},
        {"unit in brackets", {U8(u8"出金金額")}, 2},
        {"full-width brackets", {U8(u8"入金金額")}, 3},
        {"half-width katakana", {U8(u8"メモ")}, 4},
        {"full-width letters and space", {"first name"}, 5},
        {"space inside", {"GivenYomi"}, 6},
        {"none", {U8(u8"金額"), "Notes"}, -1},
        {"empty name finds nothing", {""}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(columns.Find(c.names), c.exact) << c.name;
    EXPECT_EQ(columns.Find({U8(u8"利用店名・商品名")}), 7);
    // The name is in the headers of columns 2 and 3; the first of them is returned.
    EXPECT_EQ(columns.FindContaining({U8(u8"金額")}), 2) << "the first column that holds the name";
    EXPECT_EQ(columns.FindContaining({U8(u8"残高")}), -1);
    // An index past the end or a negative index gives an empty field rather than an error.
    EXPECT_EQ(CsvField({"a", "b"}, 1), "b");
    EXPECT_EQ(CsvField({"a", "b"}, 2), "");
    EXPECT_EQ(CsvField({"a", "b"}, -1), "");
}

}  // namespace
