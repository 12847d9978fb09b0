// Query: the search capability, the seal dialog and a search that sends its
// hits to the search window from the search's worker thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "message_pump.h"
#include "recording_windows.h"
#include "tool_library.h"

namespace {

// One row of the capability table: the [Tool] body written for the test tool, and the value Query
// must return for it.
struct CapabilityCase {
    const char* settings;
    ContractValue capability;
};

// The first row writes no settings at all, so it checks the default, 0. The other rows map
// SearchCapability 1 and 2 to kSearchesPhoneNumbers and kSearchesSeals.
const CapabilityCase kCapabilityCases[] = {
    {"", 0},
    {"SearchCapability=1\r\n", kSearchesPhoneNumbers},
    {"SearchCapability=2\r\n", kSearchesSeals},
};

class ToolCapabilityTest : public testing::TestWithParam<CapabilityCase> {};

// Both queries pass 0 as the record, so no search window is involved. The seal query must give 0
// because no row sets SealResult.
TEST_P(ToolCapabilityTest, EmptyTextWithoutContextAnswersTheCapability) {
    ToolLibrary library("capable", GetParam().settings);
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(QueryTool(tool, 0, kQueryCapability), GetParam().capability);
    EXPECT_EQ(QueryTool(tool, 0, kQuerySealDialog), 0) << "no seal dialog unless SealResult is set";
    DeleteToolObject(tool);
}

INSTANTIATE_TEST_SUITE_P(Settings, ToolCapabilityTest, testing::ValuesIn(kCapabilityCases));

// The seal query returns a dialog pointer rather than a number. RunSealDialog runs that dialog and
// must yield the SealResult from the settings, 1234 here. A second query must give the same
// pointer, so the tool makes the dialog once and keeps it.
TEST(ToolQueryTest, SealDialogRunsThroughItsSlot) {
    ToolLibrary library("schedule", "ToolId=17\r\nSearchCapability=2\r\nSealResult=1234\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    // The answer is an address, so it is cast back to a pointer; null would mean no dialog was
    // made.
    void* dialog = reinterpret_cast<void*>(QueryTool(tool, 0, kQuerySealDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(RunSealDialog(dialog), 1234);
    EXPECT_EQ(reinterpret_cast<void*>(QueryTool(tool, 0, kQuerySealDialog)), dialog) << "the tool keeps one dialog";
    DeleteToolObject(tool);
}

// Runs Query with a search record on a worker thread, as the search window
// does, while this thread handles the hits the tool sends.
struct SearchRun {
    ToolObject* tool;
    SearchJobRecord* job;
    const char* text;

    // running is 1 for exactly the span of the Query call and back to 0 once it returns.
    static DWORD WINAPI Run(void* data) {
        auto* run = static_cast<SearchRun*>(data);
        run->job->running = 1;
        QueryTool(run->tool, reinterpret_cast<ContractValue>(run->job), run->text);
        run->job->running = 0;
        return 0;
    }
};

// stopBefore sets job.stop before the worker starts, and stopAfterHits has the search window set
// it after that many hits. hits is what the window must receive, and lastLogLine is the tool's
// final log line.
struct SearchCase {
    const char* name;
    bool stopBefore;
    size_t stopAfterHits;  // 0: never
    std::vector<std::string> hits;
    const char* lastLogLine;
};

// The tool is given three hits. AllHits expects all of them and the log to end at "hit third".
// Stopping after one hit leaves only the first name, and stopping before the start leaves none;
// both of these end the log with "stopped".
const SearchCase kSearchCases[] = {
    {"AllHits", false, 0, {"山田 太郎", "03-1234-5678", "third"}, "hit third"},
    {"StopAfterFirstHit", false, 1, {"山田 太郎"}, "stopped"},
    {"StoppedBeforeStart", true, 0, {}, "stopped"},
};

class ToolSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(ToolSearchTest, HitsGoToTheSearchWindowUntilStopped) {
    const SearchCase& c = GetParam();
    ToolLibrary library("searcher", "ToolId=20\r\nHits=山田 太郎|03-1234-5678|third\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    RecordingWindow searchWindow;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);

    const char* key = "山田";
    // Value-initialized so every field not set below is zero.
    SearchJobRecord job{};
    job.window = searchWindow.Object();
    job.target = kSearchKeyword;
    job.key = key;
    job.tool = tool;
    job.stop = c.stopBefore ? 1 : 0;
    if (c.stopAfterHits) searchWindow.StopAfterHits(&job, c.stopAfterHits);

    SearchRun run{tool, &job, key};
    // The hits arrive as messages for windows owned by this thread, so Query runs on a worker
    // while this thread keeps pumping.
    HANDLE worker = CreateThread(nullptr, 0, &SearchRun::Run, &run, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // Waits up to 10 s. On a timeout ended is false and the test stops after closing the handle.
    bool ended = PumpUntil([&] { return IsSignalled(worker); }, 10000);
    CloseHandle(worker);
    ASSERT_TRUE(ended) << "Query did not return";

    EXPECT_EQ(searchWindow.Hits(), c.hits);
    std::vector<std::string> log = library.LogLines();
    ASSERT_GE(log.size(), 2u);
    // The second log line must show the record's address in decimal and the key, proving the tool
    // got the record and text exactly as passed.
    EXPECT_EQ(log[1], "query " + std::to_string(reinterpret_cast<ContractValue>(&job)) + " 山田");
    EXPECT_EQ(log.back(), c.lastLogLine);
    // No message of the search may reach the tool's parent window.
    EXPECT_TRUE(parent.Messages().empty());
    DeleteToolObject(tool);
}

// Runs are named after the case, e.g.
// Stop/ToolSearchTest.HitsGoToTheSearchWindowUntilStopped/AllHits.
INSTANTIATE_TEST_SUITE_P(Stop, ToolSearchTest, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

}  // namespace
