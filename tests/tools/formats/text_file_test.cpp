// Text files: read from UTF-8 (with or without a byte-order mark) or
// Shift-JIS with the line ends the caller wants, written as UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "almanook_sdk/text_codec.h"
#include "kit/formats/format_error.h"
#include "kit/formats/text_file.h"

namespace {

// Gives each UTF-8 literal in the tests below as a std::string, the type the reading and writing
// functions take and return.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

TEST(TextFiles, ReadInEveryEncodingAndLineEnd) {
    // Holds all three line ends (CRLF, LF and a bare CR) plus a last line with no end, so each
    // LineEnds mode has every kind to convert and must leave the unended tail alone.
    std::string text = U8(u8"メモ\r\n二行目\n三行目\r終わり");
    const struct {
        const char* name;
        std::string bytes;
        TextFileEncoding encoding;
    } files[] = {
        {"UTF-8", text, TextFileEncoding::Utf8},
        {"UTF-8 with BOM", std::string(kUtf8ByteOrderMark) + text, TextFileEncoding::Utf8WithBom},
        {"Shift-JIS", Utf8ToAnsi(text), TextFileEncoding::ShiftJis},
    };
    const struct {
        LineEnds lineEnds;
        std::string expected;
    } ends[] = {
        {LineEnds::AsWritten, text},
        {LineEnds::Lf, U8(u8"メモ\n二行目\n三行目\n終わり")},
        {LineEnds::CrLf, U8(u8"メモ\r\n二行目\r\n三行目\r\n終わり")},
    };
    // Nine reads, each encoding crossed with each line-end mode: AsWritten must give the text back
    // unchanged whatever bytes it came from, and found must report the form the bytes were in.
    for (const auto& file : files) {
        for (const auto& end : ends) {
            TextFileEncoding found = TextFileEncoding::Utf8;
            EXPECT_EQ(ReadTextFile(file.bytes, end.lineEnds, &found), end.expected) << file.name;
            EXPECT_EQ(found, file.encoding) << file.name;
        }
    }
}

TEST(TextFiles, WrittenAsUtf8) {
    std::string text = U8(u8"メモ\r\n二行目\n");
    // Without further arguments the text is written as given: line ends untouched and no
    // byte-order mark.
    EXPECT_EQ(WriteTextFile(text), text);
    EXPECT_EQ(WriteTextFile(text, LineEnds::Lf), U8(u8"メモ\n二行目\n"));
    // The third argument puts the byte-order mark in front of the already converted text.
    EXPECT_EQ(WriteTextFile(text, LineEnds::CrLf, true), std::string(kUtf8ByteOrderMark) + U8(u8"メモ\r\n二行目\r\n"));
    // What was read is written back byte for byte.
    std::string bytes = U8(u8"一行目\r\n\r\n  字下げ\t\r\n");
    // A default read followed by a default write must keep blank lines, leading spaces, tabs and
    // CRLF exactly.
    EXPECT_EQ(WriteTextFile(ReadTextFile(bytes)), bytes);
    EXPECT_EQ(ReadTextFile(""), "");
}

}  // namespace
