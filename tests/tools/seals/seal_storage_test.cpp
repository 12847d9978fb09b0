// An event's seal in the file: X-ALMANOOK-SEAL and the seal's name among
// the categories, written and read back, and the seal of an event another
// program wrote with only the category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/formats/icalendar_document.h"
#include "kit/formats/icalendar_item.h"
#include "schedule/seals/seal_storage.h"

namespace {

// Gives the bytes of a u8 literal as a std::string, so the UTF-8 seal names can be joined with
// plain narrow strings in the case tables below.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Wraps the given property lines in a one-event VCALENDAR that already has UID and DTSTART, so
// each case supplies only the lines it tests. Each given line must end in CRLF. A parse error
// fails the test, but the document is still returned.
IcalDocument ReadEvent(const std::string& lines) {
    std::vector<FormatError> errors;
    IcalDocument document = ReadIcalendar(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:e1\r\nDTSTART:20261224T190000\r\n" + lines +
            "END:VEVENT\r\nEND:VCALENDAR\r\n",
        &errors);
    EXPECT_TRUE(errors.empty());
    return document;
}

// The first component of the first component, which is the VEVENT inside the VCALENDAR. at()
// throws if the document did not parse into that shape.
IcalComponent& Event(IcalDocument& document) { return document.components.at(0).components.at(0); }

// The event's lines that carry the seal, as written.
std::vector<std::string> SealLines(const IcalDocument& document) {
    std::vector<std::string> lines;
    // Writes the whole document and keeps, in file order, the lines that start with either name.
    // The write cases compare against this order, so it shows whether SetSeal changed a property
    // where it stood or appended a new one.
    std::string file = WriteIcalendar(document);
    size_t at = 0;
    while (at < file.size()) {
        size_t end = file.find("\r\n", at);
        std::string line = file.substr(at, end - at);
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        if (line.rfind("CATEGORIES", 0) == 0 || line.rfind("X-ALMANOOK-SEAL", 0) == 0) lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

struct ReadCase {
    const char* name;
    std::string lines;
    // Expected seal number. SealOf returning null is compared as 0.
    int seal;  // 0: none
};

class SealReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SealReadTest, FindsTheSeal) {
    IcalDocument document = ReadEvent(GetParam().lines);
    const SealInfo* seal = SealOf(IcalItem(Event(document)));
    EXPECT_EQ(seal ? seal->number : 0, GetParam().seal);
}

// Cases covered: the property wins over a category. An unknown or non-numeric property falls back
// to the categories, and an unknown one alone gives no seal. Without the property, the first
// category that is a seal's name counts, across several CATEGORIES lines: in the fifth case the
// first line has no seal name, so the second line's first name gives 1004. A category only matches
// a whole name, never part of a longer word.
const ReadCase kReadCases[] = {
    {"None", "SUMMARY:x\r\n", 0},
    {"OurProperty", "X-ALMANOOK-SEAL:1003\r\nCATEGORIES:" + U8(u8"旅行") + "\r\n", 1003},
    {"PropertyWithoutCategory", "X-ALMANOOK-SEAL:1004\r\n", 1004},
    {"OnlyTheCategory", "CATEGORIES:" + U8(u8"仕事,会議") + "\r\n", 1002},
    {"FirstSealCategoryOfSeveralLines",
     "CATEGORIES:" + U8(u8"仕事") + "\r\nCATEGORIES:" + U8(u8"病院,旅行") + "\r\n", 1004},
    {"PropertyWinsOverCategory", "X-ALMANOOK-SEAL:1001\r\nCATEGORIES:" + U8(u8"会議") + "\r\n", 1001},
    {"UnknownNumberFallsBackToCategory", "X-ALMANOOK-SEAL:4711\r\nCATEGORIES:" + U8(u8"会議") + "\r\n", 1002},
    {"BrokenNumberFallsBackToCategory", "X-ALMANOOK-SEAL:10o3\r\nCATEGORIES:" + U8(u8"会議") + "\r\n", 1002},
    {"UnknownNumberAlone", "X-ALMANOOK-SEAL:2\r\n", 0},
    {"CategoryIsNotASealName", "CATEGORIES:" + U8(u8"会議室") + "\r\n", 0},
};
// The generator turns each case's name into the test's suffix, so the names must be unique and
// valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Seal, SealReadTest, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    std::string lines;   // the event before
    // 0 removes the seal. FindSeal(0) is null, as the table test checks, so SetSeal receives null.
    int seal;            // set this (0: remove)
    std::vector<std::string> expected;
};

class SealWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(SealWriteTest, WritesPropertyAndCategoryAndReadsBack) {
    const WriteCase& c = GetParam();
    IcalDocument document = ReadEvent(c.lines);
    IcalItemEditor editor(Event(document));
    SetSeal(editor, FindSeal(c.seal));
    // The expected lines follow the event's own layout. On a plain event CATEGORIES comes out
    // before the new property, while an event that already had the property keeps it first with
    // its new number.
    EXPECT_EQ(SealLines(document), c.expected);

    std::vector<FormatError> errors;
    // Reads the written file back, so the test checks that the reader finds exactly the seal the
    // writer put down.
    IcalDocument again = ReadIcalendar(WriteIcalendar(document), &errors);
    const SealInfo* seal = SealOf(IcalItem(Event(again)));
    EXPECT_EQ(seal ? seal->number : 0, c.seal);
}

// Cases covered: the name is added to other categories and never doubled. The old seal's name is
// dropped, whether it came from the property or only from a category, and the new name goes at the
// end. Removing drops both the property and the name, and a CATEGORIES line left empty disappears.
const WriteCase kWriteCases[] = {
    {"OnAPlainEvent", "SUMMARY:x\r\n", 1003, {"CATEGORIES:" + U8(u8"旅行"), "X-ALMANOOK-SEAL:1003"}},
    {"KeepsOtherCategories", "CATEGORIES:" + U8(u8"仕事") + "\r\n", 1002,
     {"CATEGORIES:" + U8(u8"仕事,会議"), "X-ALMANOOK-SEAL:1002"}},
    {"NameAlreadyACategoryIsNotDoubled", "CATEGORIES:" + U8(u8"会議,仕事") + "\r\n", 1002,
     {"CATEGORIES:" + U8(u8"会議,仕事"), "X-ALMANOOK-SEAL:1002"}},
    {"AnotherSealReplacesTheOldName",
     "X-ALMANOOK-SEAL:1002\r\nCATEGORIES:" + U8(u8"仕事,会議,家族") + "\r\n", 1003,
     {"X-ALMANOOK-SEAL:1003", "CATEGORIES:" + U8(u8"仕事,家族,旅行")}},
    {"SealFromACategoryIsReplacedToo", "CATEGORIES:" + U8(u8"病院,仕事") + "\r\n", 1015,
     {"CATEGORIES:" + U8(u8"仕事,歯医者"), "X-ALMANOOK-SEAL:1015"}},
    {"RemovingTakesPropertyAndName", "X-ALMANOOK-SEAL:1002\r\nCATEGORIES:" + U8(u8"会議,仕事") + "\r\n", 0,
     {"CATEGORIES:" + U8(u8"仕事")}},
    {"RemovingTheOnlyCategory", "X-ALMANOOK-SEAL:1001\r\nCATEGORIES:" + U8(u8"誕生日") + "\r\n", 0, {}},
    {"SameSealChangesNothing", "X-ALMANOOK-SEAL:1001\r\nCATEGORIES:" + U8(u8"誕生日") + "\r\n", 1001,
     {"X-ALMANOOK-SEAL:1001", "CATEGORIES:" + U8(u8"誕生日")}},
};
INSTANTIATE_TEST_SUITE_P(Seal, SealWriteTest, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
