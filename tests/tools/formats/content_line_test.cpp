// Content lines: unfolding, splitting into name, parameters and value,
// formatting and folding, and text escapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/formats/content_line.h"

namespace {

// Wraps Utf8Literal so that u8 literals can be compared with the std::string results.
std::string U8(const char8_t* text) { return Utf8Literal(text); }

// ------------------------------------------------------------ unfolding
struct UnfoldCase {
    const char* name;
    std::string data;
    std::vector<std::string> lines;
    // The physical line each logical line starts on, counting from 1; blank and continuation lines
    // still use up numbers.
    std::vector<size_t> lineNumbers;
};

TEST(Unfolding, LineEndsAndContinuations) {
    const UnfoldCase cases[] = {
        {"crlf", "A:1\r\nB:2\r\n", {"A:1", "B:2"}, {1, 2}},
        {"lf and no final end", "A:1\nB:2", {"A:1", "B:2"}, {1, 2}},
        {"bare cr", "A:1\rB:2\r", {"A:1", "B:2"}, {1, 2}},
        {"space continuation", "A:one\r\n two\r\nB:2\r\n", {"A:onetwo", "B:2"}, {1, 3}},
        {"tab continuation keeps a second space", "A:one\r\n\t two\r\n", {"A:one two"}, {1}},
        {"blank lines dropped", "A:1\r\n\r\n\r\nB:2\r\n", {"A:1", "B:2"}, {1, 4}},
        {"byte-order mark", "\xEF\xBB\xBF" "A:1\r\n", {"A:1"}, {1}},
        {"continuation first is its own line", " A:1\r\n", {" A:1"}, {1}},
    };
    for (const UnfoldCase& c : cases) {
        std::vector<LogicalLine> lines = UnfoldLines(c.data);
        // ASSERT rather than EXPECT, so a wrong count stops the case before c.lines is indexed
        // past its end.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]) << c.name;
            EXPECT_EQ(lines[i].lineNumber, c.lineNumbers[i]) << c.name;
        }
    }
}

// ------------------------------------------------------------- splitting
TEST(Splitting, GroupNameParametersAndValue) {
    ContentLine line;
    FormatError error;
    // The group is kept as written and the name is upper-cased. Parameter names are upper-cased
    // and their values kept as written, so a quoted value may hold ':' and ';'. Lookups match
    // names and values without regard to case.
    ASSERT_TRUE(ParseContentLine({U8(u8"item1.tel;type=CELL,voice;X-LABEL=\"a:b;c\":090-1234"), 3}, &line, &error));
    EXPECT_EQ(line.group, "item1");
    EXPECT_EQ(line.name, "TEL");
    ASSERT_EQ(line.parameters.size(), 2u);
    EXPECT_EQ(line.parameters[0].name, "TYPE");
    EXPECT_EQ(line.parameters[0].values, (std::vector<std::string>{"CELL", "voice"}));
    EXPECT_EQ(line.Parameter("x-label"), "a:b;c");
    EXPECT_TRUE(line.ParameterHasValue("TYPE", "VOICE"));
    EXPECT_FALSE(line.ParameterHasValue("TYPE", "HOME"));
    EXPECT_EQ(line.value, "090-1234");
    EXPECT_EQ(line.lineNumber, 3u);
}

TEST(Splitting, BareParametersAndCaretEscapes) {
    ContentLine line;
    FormatError error;
    // Bare parameters are read as TYPE values.
    ASSERT_TRUE(ParseContentLine({"TEL;CELL;PREF:1", 1}, &line, &error));
    EXPECT_TRUE(line.ParameterHasValue("TYPE", "cell"));
    EXPECT_TRUE(line.ParameterHasValue("TYPE", "PREF"));
    ASSERT_TRUE(ParseContentLine({"X;A=\"say ^'hi^'^n^^\":v", 1}, &line, &error));
    // Caret escapes inside a quoted value: ^' becomes a quote, ^n a newline, ^^ a caret.
    EXPECT_EQ(line.Parameter("A"), "say \"hi\"\n^");
    // The value keeps its colons.
    ASSERT_TRUE(ParseContentLine({"URL:http://example.jp:8080/", 1}, &line, &error));
    EXPECT_EQ(line.value, "http://example.jp:8080/");
}

// Every failure must report the line number passed in (12) along with its own message.
TEST(Splitting, DamagedLinesNameTheLineAndTheFault) {
    const struct {
        const char* text;
        const char8_t* message;
    } cases[] = {
        {":value", u8"行の始めに項目名がありません"},
        {"SUMMARY value", u8"項目名の後に「:」がありません"},
        {"X;A=\"open:value", u8"「\"」で始まる値が閉じられていません"},
        {"item1.:v", u8"「.」の後に項目名がありません"},
        {"NAME;P=1", u8"項目名の後に「:」がありません"},
    };
    for (const auto& c : cases) {
        ContentLine line;
        FormatError error;
        EXPECT_FALSE(ParseContentLine({c.text, 12}, &line, &error)) << c.text;
        EXPECT_EQ(error.line, 12u) << c.text;
        EXPECT_EQ(error.message, U8(c.message)) << c.text;
    }
    EXPECT_EQ(DescribeFormatError({12, "x"}), U8(u8"12行目: x"));
    EXPECT_EQ(DescribeFormatError({0, "x"}), "x");
}

// The locator finds the same name and value as the full split, without
// copying, and fails on the same lines with the same message.
TEST(Locating, AgreesWithSplitting) {
    // The cases include a quoted value holding colons, text after a closing quote, a value with
    // colons, bare parameters, an empty value and each kind of broken line.
    const char* lines[] = {
        "SUMMARY:x",
        "item1.TEL;TYPE=CELL:090",
        "DTSTART;TZID=\"(UTC-05:00) Eastern Time (US & Canada)\":20201028T133000",
        "X;A=\"q\"tail;B=1,2:v:w",
        "TEL;CELL;PREF:1",
        "N:",
        ":value",
        "item1.:v",
        "X;A=\"open:value",
        "NAME;P=1",
    };
    for (const char* text : lines) {
        LogicalLine logical{text, 7};
        ContentLine line;
        FormatError parseError, locateError;
        ContentLineSpans spans;
        bool parsed = ParseContentLine(logical, &line, &parseError);
        bool located = LocateContentLine(logical, &spans, &locateError);
        ASSERT_EQ(located, parsed) << text;
        if (!parsed) {
            EXPECT_EQ(locateError.message, parseError.message) << text;
            EXPECT_EQ(locateError.line, 7u) << text;
            continue;
        }
        std::string_view view(text);
        // Spans index into the original text, where the name keeps its written case, hence
        // AsciiUpper before comparing; the value runs from valueStart to the end.
        EXPECT_EQ(AsciiUpper(view.substr(spans.nameStart, spans.nameEnd - spans.nameStart)), line.name) << text;
        EXPECT_EQ(view.substr(spans.valueStart), line.value) << text;
    }
}

// ---------------------------------------------------- formatting, folding
TEST(Formatting, QuotesParameterValuesThatNeedIt) {
    ContentLine line;
    line.name = "ATTENDEE";
    // A comma forces quotes; quotes and newlines become caret escapes without forcing quotes;
    // several values are joined with commas; a parameter with no values is written bare.
    line.parameters = {{"CN", {"Tanaka, Taro"}}, {"X-NOTE", {"a \"b\"\nc"}}, {"TYPE", {"WORK", "VOICE"}}, {"PREF", {}}};
    line.value = "mailto:t@example.jp";
    EXPECT_EQ(FormatContentLine(line),
              "ATTENDEE;CN=\"Tanaka, Taro\";X-NOTE=a ^'b^'^nc;TYPE=WORK,VOICE;PREF:mailto:t@example.jp");
}

TEST(Folding, SeventyFiveOctetsWithoutSplittingACharacter) {
    // 20 three-octet characters after a 9-octet name: a fold must fall
    // between characters, not at octet 75 exactly.
    std::string logical = "SUMMARY:X";
    // "SUMMARY:X" plus 40 three-octet characters makes 129 octets, so at least two physical lines
    // are needed.
    for (int i = 0; i < 40; ++i) logical += U8(u8"会");
    std::string folded;
    AppendFolded(folded, logical);
    size_t start = 0;
    std::string rejoined;
    while (start < folded.size()) {
        size_t end = folded.find("\r\n", start);
        // Every physical line, the last one included, must end in CR LF.
        ASSERT_NE(end, std::string::npos);
        std::string physical = folded.substr(start, end - start);
        EXPECT_LE(physical.size(), 75u);
        // Continuation lines start with exactly one space, which is removed before rejoining.
        if (start > 0) {
            ASSERT_EQ(physical[0], ' ');
            physical.erase(0, 1);
        }
        // Every piece is whole UTF-8.
        EXPECT_NE(static_cast<unsigned char>(physical[0]) & 0xC0, 0x80u);
        rejoined += physical;
        start = end + 2;
    }
    EXPECT_EQ(rejoined, logical);
    // Unfolding the output must give back the single logical line.
    EXPECT_EQ(UnfoldLines(folded).front().text, logical);

    std::string shortLine;
    AppendFolded(shortLine, "A:1");
    // A short line only gets its CR LF.
    EXPECT_EQ(shortLine, "A:1\r\n");
}

// ----------------------------------------------------------------- escapes
TEST(TextEscapes, BothWays) {
    // \N is also a newline, an unknown escape such as \: just drops the backslash, and a lone
    // trailing backslash is kept.
    EXPECT_EQ(UnescapeText("a\\,b\\;c\\\\d\\ne\\Nf"), "a,b;c\\d\ne\nf");
    EXPECT_EQ(UnescapeText("http\\://x"), "http://x");
    EXPECT_EQ(UnescapeText("end\\"), "end\\");
    // CR LF is escaped as a single \n.
    EXPECT_EQ(EscapeText("a,b;c\\d\r\ne\nf"), "a\\,b\\;c\\\\d\\ne\\nf");
    EXPECT_EQ(UnescapeText(EscapeText("x;y,z\\\n")), "x;y,z\\\n");
    // Escapes are kept and only unescaped separators split; trailing empty fields survive, giving
    // 4 fields.
    EXPECT_EQ(SplitEscaped("Doe\\;Jr;John;;", ';'), (std::vector<std::string>{"Doe\\;Jr", "John", "", ""}));
}

}  // namespace
