// iCalendar files read into the component tree and written back: round
// trips that keep every line, folding, and damaged input reported by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "tests/tools/formats/icalendar_test_support.h"
#include "kit/formats/icalendar_document.h"

namespace {

// Comparing logical lines ignores folding and line-end style, and line numbers are dropped.
std::vector<std::string> LogicalTexts(std::string_view data) {
    std::vector<std::string> texts;
    for (const LogicalLine& line : UnfoldLines(data)) texts.push_back(line.text);
    return texts;
}



// ------------------------------------------------------------ round trips
struct RoundTripCase {
    const char* name;
    std::string input;
    // The logical lines the writer must give, in order (empty: the input's own).
    std::vector<std::string> expected;
    bool byteExact;  // the input is already written the way the writer writes
};

TEST(IcalendarRoundTrip, KeepsEveryLineInOrder) {
    // "X-LONG:" plus 90 octets makes 97, over 75, so the writer must fold it.
    const std::string longText(90, 'x');
    const RoundTripCase cases[] = {
        {"canonical file comes back byte for byte",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nBEGIN:VEVENT\r\nUID:1@test\r\n"
         "DTSTART;TZID=Asia/Tokyo:20261224T190000\r\nSUMMARY:Party\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         {},
         true},
        {"LF, tab folding, no final newline",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDESCRIPTION:Meeting will\n\t discuss\nUID:2\nEND:VEVENT\nEND:VCALENDAR",
         {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DESCRIPTION:Meeting will discuss", "UID:2", "END:VEVENT", "END:VCALENDAR"},
         false},
        {"a long unfolded line is folded and means the same",
         "BEGIN:VCALENDAR\nX-LONG:" + longText + "\nEND:VCALENDAR\n",
         {"BEGIN:VCALENDAR", "X-LONG:" + longText, "END:VCALENDAR"},
         false},
        {"unknown components, alarms of other programs and parameters as written",
         "BEGIN:VCALENDAR\r\nX-WR-CALNAME:Work\r\nBEGIN:X-ACME-THING\r\nX-a;lower=v:1\r\nEND:X-ACME-THING\r\n"
         "BEGIN:VTODO\r\nUID:t\r\nBEGIN:VALARM\r\nACTION:PROCEDURE\r\nATTACH;FMTTYPE=application/binary:ftp://x/y\r\n"
         "TRIGGER;RELATED=END:PT1H\r\nEND:VALARM\r\nEND:VTODO\r\nBEGIN:VJOURNAL\r\nUID:j\r\nEND:VJOURNAL\r\n"
         "END:VCALENDAR\r\n",
         {},
         true},
        {"a property after a subcomponent keeps its place",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:3\r\nBEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
         "SUMMARY:after the alarm\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         {},
         true},
        {"an unquoted parameter with an escaped semicolon is written as it came",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nX-APPLE-LOC;VALUE=URI;X-TITLE=Haupt 1\\; 4041 Linz:geo:48.3,14.2\r\n"
         "END:VEVENT\r\nEND:VCALENDAR\r\n",
         {},
         true},
        {"blank lines and a byte-order mark are dropped",
         "\xEF\xBB\xBF" "BEGIN:VCALENDAR\r\n\r\nVERSION:2.0\r\n\r\nEND:VCALENDAR\r\n\r\n",
         {"BEGIN:VCALENDAR", "VERSION:2.0", "END:VCALENDAR"},
         false},
    };
    for (const RoundTripCase& c : cases) {
        std::vector<FormatError> errors;
        IcalDocument document = ReadIcalendar(c.input, &errors);
        // The first error message is printed with the case name to show what the reader rejected.
        EXPECT_TRUE(errors.empty()) << c.name << ": " << (errors.empty() ? "" : errors[0].message);
        std::string written = WriteIcalendar(document);
        if (c.byteExact) {
            EXPECT_EQ(written, c.input) << c.name;
        }
        // An empty expected list stands for the input's own logical lines.
        std::vector<std::string> expected = c.expected.empty() ? LogicalTexts(c.input) : c.expected;
        EXPECT_EQ(LogicalTexts(written), expected) << c.name;
        // Every physical line ends in CR LF and stays within 75 octets.
        size_t start = 0;
        while (start < written.size()) {
            size_t end = written.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << c.name;
            // end - start excludes the CR LF, so this is the line's content length.
            EXPECT_LE(end - start, 75u) << c.name;
            // A bare LF inside a physical line would be a line end the writer did not mean.
            EXPECT_EQ(written.substr(start, end - start).find('\n'), std::string::npos) << c.name;
            start = end + 2;
        }
        // Reading what was written gives the same tree.
        std::vector<FormatError> again;
        // Reading the output again must give the same tree (compared through Flatten) and no
        // errors.
        EXPECT_EQ(Flatten(ReadIcalendar(written, &again)), Flatten(document)) << c.name;
        EXPECT_TRUE(again.empty()) << c.name;
    }
}

TEST(IcalendarRoundTrip, JapaneseTextFoldsBetweenCharacters) {
    std::string summary = "SUMMARY:";
    // 30 three-character groups of three octets each plus "SUMMARY:" make 278 octets, so the line
    // must fold several times.
    for (int i = 0; i < 30; ++i) summary += U8(u8"会議室");
    std::string input = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n" + summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    std::vector<FormatError> errors;
    std::string written = WriteIcalendar(ReadIcalendar(input, &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(IsValidUtf8(written));
    // Every physical line is whole UTF-8 by itself.
    size_t start = 0;
    while (start < written.size()) {
        size_t end = written.find("\r\n", start);
        // Each physical line is checked as UTF-8 on its own, which fails if a fold cuts a
        // character.
        EXPECT_TRUE(IsValidUtf8(written.substr(start, end - start)));
        EXPECT_LE(end - start, 75u);
        start = end + 2;
    }
    // Index 2 follows the two BEGIN lines.
    EXPECT_EQ(LogicalTexts(written)[2], summary);
}

TEST(IcalendarRoundTrip, ChangingOneValueRewritesOnlyItsLine) {
    const std::string input =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nuid:keep-case\r\nSUMMARY;LANGUAGE=ja:old\r\n"
        "X-OTHER;x-param=\"a,b\":v\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(input, &errors);
    // components[0] is the VEVENT; Find gives a pointer to the property.
    IcalComponent& event = document.Calendar()->components[0];
    event.Find("SUMMARY")->SetValue(U8(u8"新しい件名"));
    std::string expected = input;
    // Only the value is replaced: the lowercase "uid", the ";LANGUAGE=ja" and the quoted x-param
    // stay byte for byte.
    expected.replace(expected.find("old"), 3, U8(u8"新しい件名"));
    EXPECT_EQ(WriteIcalendar(document), expected);

    // A parameter change rebuilds that line only; the others stay as written.
    event.Find("SUMMARY")->SetParameter("LANGUAGE", "en");
    std::vector<std::string> lines = LogicalTexts(WriteIcalendar(document));
    EXPECT_EQ(lines[2], "uid:keep-case");
    EXPECT_EQ(lines[3], "SUMMARY;LANGUAGE=en:" + U8(u8"新しい件名"));
    EXPECT_EQ(lines[4], "X-OTHER;x-param=\"a,b\":v");
}

TEST(IcalendarRoundTrip, RemovingAPropertyKeepsTheComponentsInPlace) {
    const std::string input =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:1\r\nX-A:1\r\nBEGIN:VALARM\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
        "X-B:2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(input, &errors);
    // X-B must stay after the alarm once X-A is removed.
    document.Calendar()->components[0].Remove("X-A");
    EXPECT_EQ(LogicalTexts(WriteIcalendar(document)),
              (std::vector<std::string>{"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:1", "BEGIN:VALARM", "TRIGGER:-PT5M",
                                        "END:VALARM", "X-B:2", "END:VEVENT", "END:VCALENDAR"}));
}

TEST(IcalendarRoundTrip, NewLinesAndValuesWithLineBreaks) {
    // A new document starts with VERSION:2.0 and the given PRODID.
    IcalDocument document = NewIcalDocument("-//Almanook//Schedule//JA");
    IcalComponent& event = document.Calendar()->AddComponent(IcalComponent::Make("vevent"));
    event.Add(IcalProperty::Make("uid", "u1"));
    // Names given in lower case come out upper case, and line breaks in a value come out as "\n"
    // escapes, CR LF as a single one.
    event.Add(IcalProperty::Make("X-RAW", "line one\r\nline two\nthree"));
    EXPECT_EQ(WriteIcalendar(document),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Almanook//Schedule//JA\r\nBEGIN:VEVENT\r\nUID:u1\r\n"
              "X-RAW:line one\\nline two\\nthree\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
}

TEST(IcalendarReading, ShiftJisFilesAreDecodedAndUtf8KeepsItsBytes) {
    std::string summary = U8(u8"打ち合わせ");
    // Utf8ToAnsi gives the bytes the reader has to recognise as Shift-JIS and decode back to
    // UTF-8.
    std::string sjis = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:" + Utf8ToAnsi(summary) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(sjis, &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(document.Calendar()->components[0].Find("SUMMARY")->Value(), summary);

    // A stray byte in otherwise UTF-8 text is no Shift-JIS file: kept as it is.
    std::string stray = "BEGIN:VCALENDAR\r\nX-NOTE:caf\xE9 " + summary + "\r\nEND:VCALENDAR\r\n";
    // A lone high byte in otherwise UTF-8 text must not switch decoding, so the output equals the
    // input byte for byte.
    EXPECT_EQ(WriteIcalendar(ReadIcalendar(stray, &errors)), stray);
}

// ---------------------------------------------------------- damaged input
struct DamageCase {
    const char* name;
    std::string input;
    // The physical line the first error names; 0 when no line applies.
    size_t line;
    std::string message;
    // What must still have been read: the logical lines written back.
    std::vector<std::string> kept;
};

TEST(IcalendarReading, DamagedInputNamesTheLineAndKeepsTheRest) {
    const DamageCase cases[] = {
        {"a line without a colon",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY lunch\nUID:1\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"項目名の後に「:」がありません"),
         {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:1", "END:VEVENT", "END:VCALENDAR"}},
        {"END without BEGIN", "BEGIN:VCALENDAR\nUID:x\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"END:VEVENTに対応するBEGIN:VEVENTがありません"), {"BEGIN:VCALENDAR", "UID:x", "END:VCALENDAR"}},
        {"a component never ended inside another",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:1\nEND:VCALENDAR\n", 2,
         U8(u8"BEGIN:VEVENTがEND:VEVENTで閉じられていません"),
         {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:1", "END:VEVENT", "END:VCALENDAR"}},
        {"the file ends inside the calendar", "BEGIN:VCALENDAR\nVERSION:2.0\n", 1,
         U8(u8"BEGIN:VCALENDARがEND:VCALENDARで閉じられていません"), {"BEGIN:VCALENDAR", "VERSION:2.0", "END:VCALENDAR"}},
        {"a bad date, counted on physical lines after a fold",
         "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDESCRIPTION:a\n b\n c\nDTSTART:20241301T090000\nEND:VEVENT\nEND:VCALENDAR\n", 6,
         U8(u8"DTSTARTの値「20241301T090000」は日付・時刻として正しくありません"),
         {"BEGIN:VCALENDAR", "BEGIN:VEVENT", "DESCRIPTION:abc", "DTSTART:20241301T090000", "END:VEVENT",
          "END:VCALENDAR"}},
        {"29 February of a common year", "BEGIN:VCALENDAR\nBEGIN:VTODO\nDUE;VALUE=DATE:20230229\nEND:VTODO\nEND:VCALENDAR\n",
         3, U8(u8"DUEの値「20230229」は日付・時刻として正しくありません"), {}},
        {"a bad EXDATE in a list", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nEXDATE:20240101T000000Z,2024\nEND:VEVENT\nEND:VCALENDAR\n",
         3, U8(u8"EXDATEの値「20240101T000000Z,2024」は日付・時刻として正しくありません"), {}},
        {"an unknown frequency", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nRRULE:FREQ=SOMETIMES\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"RRULE「FREQ=SOMETIMES」を読めません: FREQの値が正しくありません"), {}},
        {"a rule without frequency", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nRRULE:COUNT=3\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"RRULE「COUNT=3」を読めません: FREQがありません"), {}},
        {"a bad weekday", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nRRULE:FREQ=MONTHLY;BYDAY=2XX\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"RRULE「FREQ=MONTHLY;BYDAY=2XX」を読めません: BYDAYの曜日が正しくありません"), {}},
        {"a month day out of range", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nRRULE:FREQ=MONTHLY;BYMONTHDAY=32\nEND:VEVENT\nEND:VCALENDAR\n",
         3, U8(u8"RRULE「FREQ=MONTHLY;BYMONTHDAY=32」を読めません: BYMONTHDAYは1〜31または-31〜-1でなければなりません"), {}},
        {"a zero interval", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nRRULE:FREQ=DAILY;INTERVAL=0\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"RRULE「FREQ=DAILY;INTERVAL=0」を読めません: INTERVALは1以上の数でなければなりません"), {}},
        {"a bad duration", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nDURATION:1H\nEND:VEVENT\nEND:VCALENDAR\n", 3,
         U8(u8"DURATIONの値「1H」は期間として正しくありません"), {}},
        {"a bad trigger", "BEGIN:VCALENDAR\nBEGIN:VALARM\nTRIGGER:soon\nEND:VALARM\nEND:VCALENDAR\n", 3,
         U8(u8"TRIGGERの値「soon」は通知の時刻として正しくありません"), {}},
        {"a bad offset", "BEGIN:VCALENDAR\nBEGIN:VTIMEZONE\nBEGIN:STANDARD\nTZOFFSETTO:+9\nEND:STANDARD\nEND:VTIMEZONE\nEND:VCALENDAR\n",
         4, U8(u8"TZOFFSETTOの値「+9」は時差として正しくありません"), {}},
        {"a priority out of range", "BEGIN:VCALENDAR\nBEGIN:VTODO\nPRIORITY:high\nEND:VTODO\nEND:VCALENDAR\n", 3,
         U8(u8"PRIORITYの値「high」は0〜9の数ではありません"), {}},
        {"lines outside the calendar", "garbage:1\nBEGIN:VCALENDAR\nEND:VCALENDAR\nafter:2\n", 1,
         U8(u8"BEGIN:VCALENDARとEND:VCALENDARの外に項目があります"), {"BEGIN:VCALENDAR", "END:VCALENDAR"}},
        {"an empty BEGIN", "BEGIN:VCALENDAR\nBEGIN:\nEND:VCALENDAR\n", 2, U8(u8"BEGINの後に部品の名前がありません"),
         {"BEGIN:VCALENDAR", "END:VCALENDAR"}},
        {"no calendar at all", "", 0, U8(u8"BEGIN:VCALENDARがありません"), {}},
    };
    for (const DamageCase& c : cases) {
        std::vector<FormatError> errors;
        IcalDocument document = ReadIcalendar(c.input, &errors);
        // ASSERT so that errors[0] exists before it is read.
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_EQ(errors[0].line, c.line) << c.name;
        EXPECT_EQ(errors[0].message, c.message) << c.name;
        if (!c.kept.empty()) {
            // An empty kept list means only the error is checked.
            EXPECT_EQ(LogicalTexts(WriteIcalendar(document)), c.kept) << c.name;
        }
    }
}

TEST(IcalendarReading, NestingTooDeepAndEndlessDamageStayBounded) {
    std::string deep = "BEGIN:VCALENDAR\n";
    for (int i = 0; i < 1000; ++i) deep += "BEGIN:X\n";
    deep += "X-IN:1\n";
    for (int i = 0; i < 1000; ++i) deep += "END:X\n";
    deep += "X-AFTER:2\nEND:VCALENDAR\n";
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(deep, &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 33u);
    EXPECT_EQ(document.Calendar()->Find("X-AFTER")->Value(), "2");

    std::string damaged = "BEGIN:VCALENDAR\n";
    for (int i = 0; i < 300; ++i) damaged += "no colon here\n";
    damaged += "END:VCALENDAR\n";
    errors.clear();
    ReadIcalendar(damaged, &errors);
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[99].line, 101u);
    EXPECT_EQ(errors[100].line, 0u);
    EXPECT_EQ(errors[100].message, U8(u8"ほかにも200件の誤りがあります"));
}

}  // namespace
