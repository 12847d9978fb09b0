// The SDK's helpers for tool authors: the tool's data files, the safe save,
// search hits with the stop flag, and Shift-JIS matching.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "almanook_sdk/search.h"
#include "almanook_sdk/tool_files.h"
#include "scratch_folder.h"

namespace {

// ------------------------------------------------------------ data files
// A host that knows only the user's data folder.
struct DataFolderHost {
    ToolHostObject object;
    std::string dataFolder;
    bool hasFolder = true;
    explicit DataFolderHost(std::string folder);
};

DataFolderHost* HostOf(ToolHostObject* self) { return reinterpret_cast<DataFolderHost*>(self); }
const char* TOOL_CALL GetUserInfo(ToolHostObject* self, int32_t which, ContractValue) {
    DataFolderHost* host = HostOf(self);
    return which == kUserInfoDataFolder && host->hasFolder ? host->dataFolder.c_str() : nullptr;
}
const ToolHostTable kDataFolderTable = {nullptr, nullptr, GetUserInfo, nullptr, nullptr, nullptr, nullptr};
DataFolderHost::DataFolderHost(std::string folder) : object{&kDataFolderTable}, dataFolder(std::move(folder)) {}
static_assert(offsetof(DataFolderHost, object) == 0);

struct DataFileCase {
    ToolId id;
    const char* name;
    const char* expected;  // below the data folder; "" for refused
};

class ToolDataFileTest : public testing::TestWithParam<DataFileCase> {};

TEST_P(ToolDataFileTest, NamesAFileInTheToolsOwnFolder) {
    ScratchFolder data("data");
    DataFolderHost host(data.Path());
    const DataFileCase& c = GetParam();
    std::string path = ToolDataFile(&host.object, c.id, c.name);
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(path, "");
        return;
    }
    EXPECT_EQ(path, data / c.expected);
    std::string folder = path.substr(0, path.rfind('\\'));
    EXPECT_TRUE(FolderExists(folder)) << folder;
    EXPECT_EQ(ToolDataFolder(&host.object, c.id), folder);
}

const DataFileCase kDataFileCases[] = {
    {0x14, "memo.txt", "Tool_14\\memo.txt"},
    {5, "メモ帳.dat", "Tool_05\\メモ帳.dat"},
    {0x80, "a.b.c", "Tool_80\\a.b.c"},
    {0x123, "x", "Tool_123\\x"},
    {0x14, "", ""},
    {0x14, ".", ""},
    {0x14, "..", ""},
    {0x14, "..\\Almanook.ini", ""},
    {0x14, "sub/evil.txt", ""},
    {0x14, "C:evil.txt", ""},
    {0x14, "\\\\server\\share", ""},
};
INSTANTIATE_TEST_SUITE_P(Names, ToolDataFileTest, testing::ValuesIn(kDataFileCases));

TEST(ToolDataFolderTest, TrailingSeparatorAndMissingFolder) {
    ScratchFolder data("data");
    DataFolderHost withSeparator(data.Path() + "\\");
    EXPECT_EQ(ToolDataFile(&withSeparator.object, 0x20, "m.txt"), data / "Tool_20\\m.txt");

    DataFolderHost none("");
    none.hasFolder = false;
    EXPECT_EQ(ToolDataFolder(&none.object, 0x20), "");
    EXPECT_EQ(ToolDataFile(&none.object, 0x20, "m.txt"), "");
    EXPECT_EQ(ToolDataFolder(nullptr, 0x20), "");

    // A data folder that is gone cannot take the tool's folder.
    DataFolderHost gone(data / "missing\\deeper");
    EXPECT_EQ(ToolDataFile(&gone.object, 0x20, "m.txt"), "");
}

// A plain-named file of a standard format directly in the user's data
// folder; the program's own entries there and anything but a plain name are
// refused, and nothing is created.
TEST(UserDataFileTest, NamesAPlainFileBesideTheSettings) {
    ScratchFolder data("data");
    DataFolderHost host(data.Path());
    const struct {
        const char* name;
        const char* expected;  // below the data folder; "" for refused
    } cases[] = {
        {"schedule.ics", "schedule.ics"},
        {"freememo", "freememo"},
        {"アドレス.vcf", "アドレス.vcf"},
        {"Almanook.ini", ""},
        {"ALMANOOK.INI", ""},
        {"holiday", ""},
        {"Holiday", ""},
        {"", ""},
        {"..", ""},
        {"holiday\\holiday_2026.dat", ""},
        {"C:schedule.ics", ""},
        {"sub/schedule.ics", ""},
    };
    for (const auto& c : cases) {
        std::string expected = *c.expected ? data / c.expected : "";
        EXPECT_EQ(UserDataFile(&host.object, c.name), expected) << c.name;
    }
    EXPECT_FALSE(FileExists(data / "schedule.ics"));
    EXPECT_FALSE(FolderExists(data / "freememo"));

    DataFolderHost withSeparator(data.Path() + "\\");
    EXPECT_EQ(UserDataFile(&withSeparator.object, "todo.ics"), data / "todo.ics");
    DataFolderHost none("");
    none.hasFolder = false;
    EXPECT_EQ(UserDataFile(&none.object, "todo.ics"), "");
    EXPECT_EQ(UserDataFile(nullptr, "todo.ics"), "");
}

// ------------------------------------------------------------- text files
TEST(TextFileTest, RoundTripKeepsEveryByte) {
    ScratchFolder folder("text");
    const std::string path = folder / "memo.txt";
    const std::vector<std::string> texts = {"", "一行目\r\n二行目\r\n", std::string("a\0b\xff", 4),
                                            std::string(300000, 'x')};
    for (const std::string& text : texts) {
        ASSERT_TRUE(WriteTextFileSafely(path, text));
        std::string back = "stale";
        ASSERT_TRUE(ReadTextFile(path, &back));
        EXPECT_EQ(back, text);
        EXPECT_FALSE(FileExists(path + ".new"));
    }
}

TEST(TextFileTest, MissingFileReadsAsFailure) {
    ScratchFolder folder("text");
    std::string text = "stale";
    EXPECT_FALSE(ReadTextFile(folder / "none.txt", &text));
    EXPECT_EQ(text, "");
}

TEST(TextFileTest, AFailedSaveLeavesTheOldFile) {
    ScratchFolder folder("text");
    const std::string path = folder / "memo.txt";
    ASSERT_TRUE(WriteFileBytes(path, "old contents"));

    // A save that was cut short before (its temporary left behind) does not
    // get in the way of the next one.
    ASSERT_TRUE(WriteFileBytes(path + ".new", "half a sav"));
    ASSERT_TRUE(WriteTextFileSafely(path, "new contents"));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, &bytes));
    EXPECT_EQ(bytes, "new contents");
    EXPECT_FALSE(FileExists(path + ".new"));

    // The file cannot be replaced while another program holds it open
    // without sharing: the save fails, the old file and nothing else stays.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteTextFileSafely(path, "lost?"));
    CloseHandle(held);
    ASSERT_TRUE(ReadFileBytes(path, &bytes));
    EXPECT_EQ(bytes, "new contents");
    EXPECT_FALSE(FileExists(path + ".new"));

    // A folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(WriteTextFileSafely(folder / "missing\\memo.txt", "x"));
    EXPECT_FALSE(WriteTextFileSafely("", "x"));
}

// ----------------------------------------------------------------- search
// The search window's side: a window object whose window records the hits
// and may ask for a stop after some of them.
struct HitRecorder {
    ContractSlot head[7] = {};
    HWND window = nullptr;  // at the contract's handle offset
    std::vector<std::string> hits;
    SearchJobRecord* job = nullptr;
    size_t stopAfter = 0;  // 0: never

    HitRecorder();
    ~HitRecorder() { DestroyWindow(window); }
};
static_assert(offsetof(HitRecorder, window) == kWindowObjectHandleOffset);

LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* recorder = reinterpret_cast<HitRecorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (recorder && message == GM_SEARCHHIT) {
        recorder->hits.emplace_back(reinterpret_cast<const char*>(wParam));
        if (recorder->stopAfter && recorder->hits.size() == recorder->stopAfter) recorder->job->stop = 1;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HitRecorder::HitRecorder() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = RecorderProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "SdkHitRecorder";
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, "SdkHitRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

SearchJobRecord JobFor(HitRecorder& recorder) {
    SearchJobRecord job = {};
    job.window = &recorder;
    return job;
}

struct HitCase {
    std::string text;
    std::string sent;
};

class SendSearchHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(SendSearchHitTest, SendsOneCleanLine) {
    HitRecorder recorder;
    SearchJobRecord job = JobFor(recorder);
    ASSERT_TRUE(SendSearchHit(job, GetParam().text));
    ASSERT_EQ(recorder.hits.size(), 1u);
    EXPECT_EQ(recorder.hits[0], GetParam().sent);
    EXPECT_LE(recorder.hits[0].size(), kSearchHitMaxBytes);
}

const HitCase kHitCases[] = {
    {"2026/12/16 会議", "2026/12/16 会議"},
    {"一行目\r\n二行目\tメモ", "一行目  二行目 メモ"},
    {std::string(300, 'x'), std::string(255, 'x')},
    {std::string(254, 'x') + "あ", std::string(254, 'x')},
    {std::string(253, 'x') + "あい", std::string(253, 'x') + "あ"},
    {"", ""},
};
INSTANTIATE_TEST_SUITE_P(Texts, SendSearchHitTest, testing::ValuesIn(kHitCases));

TEST(SearchStopTest, AStopInTheMiddleEndsTheHits) {
    HitRecorder recorder;
    SearchJobRecord job = JobFor(recorder);
    recorder.job = &job;
    recorder.stopAfter = 2;
    int sent = 0;
    for (const char* hit : {"one", "two", "three", "four"}) {
        if (!SendSearchHit(job, hit)) break;
        ++sent;
    }
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(recorder.hits, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(SearchStopRequested(job));
}

TEST(SearchStopTest, NothingIsSentAfterAStopOrWithoutAWindow) {
    HitRecorder recorder;
    SearchJobRecord job = JobFor(recorder);
    EXPECT_FALSE(SearchStopRequested(job));
    job.stop = 1;
    EXPECT_FALSE(SendSearchHit(job, "late"));
    EXPECT_TRUE(recorder.hits.empty());

    SearchJobRecord orphan = {};
    EXPECT_FALSE(SendSearchHit(orphan, "nowhere"));
}

// ---------------------------------------------------------------- matching
struct MatchCase {
    const char* text;
    const char* key;
    bool contains;
};

class ContainsIgnoringCaseTest : public testing::TestWithParam<MatchCase> {};

TEST_P(ContainsIgnoringCaseTest, Matches) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(ContainsIgnoringCase(c.text, c.key), c.contains) << c.text << " / " << c.key;
}

const MatchCase kMatchCases[] = {
    {"Meeting with ABC", "abc", true},
    {"meeting", "MEET", true},
    {"ＡＢＣ商事", "ａｂｃ", true},
    {"ａｂｃ商事", "ＡＢＣ商", true},
    {"予定表", "定表", true},
    {"予定表", "表", true},
    {"ｱｲｳｴｵ", "ｳｴ", true},
    {"anything", "", true},
    {"", "", true},
    {"", "a", false},
    {"ab", "abc", false},
    // The second byte of ソ and 表 is "\": a one-byte key never matches it.
    {"ソフト", "\\", false},
    {"表示", "\\", false},
    {"C:\\表", "\\", true},
    // The second byte of ア is "A": case folding does not reach into it.
    {"アイ", "a", false},
    {"アイ", "A", false},
    // Full-width and half-width forms, hiragana and katakana are alike.
    {"ABC", "ＡＢＣ", true},
    {"カタカナ", "ｶ", true},
    {"メモ帳", "ﾒﾓ", true},
    {"めもちょう", "メモ", true},
    {"ガイド", "ｶﾞｲﾄﾞ", true},
    {"1500円", "１５００", true},
    {"ガイド", "ｶｲ", false},
    // A lead byte at the very end stands alone.
    {"abc\x82", "\x82", true},
};
INSTANTIATE_TEST_SUITE_P(Texts, ContainsIgnoringCaseTest, testing::ValuesIn(kMatchCases));

}  // namespace
