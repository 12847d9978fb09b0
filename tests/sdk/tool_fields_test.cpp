// What the program reads from a fresh tool object: every field at the
// contract's offset, as the settings file beside the library says.
#include <gtest/gtest.h>

#include <cstring>

#include "fake_host.h"
#include "recording_windows.h"
#include "tool_library.h"

namespace {

TEST(ToolFieldsTest, EveryFieldSitsAtItsContractOffset) {
    // Settings are key=value lines split by CRLF. ReleaseNotes is split on "|" into three entries.
    // 258 does not fit in one byte, so reading it back whole at 0x88 shows the field is wider.
    ToolLibrary library("memo", "ToolId=20\r\nName=メモ帳\r\nDisplayName=フリーメモ\r\nVersionMajor=258\r\n"
                                "VersionMinor=7\r\nBusy=1\r\nReleaseNotes=初版|second line|third\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);

    // The slot at 0x80 holds the id and must agree with ToolIdOf.
    EXPECT_EQ(static_cast<int32_t>(SlotAt(tool, 0x80)), 20);
    EXPECT_EQ(ToolIdOf(tool), 20);
    EXPECT_STREQ(reinterpret_cast<const char*>(SlotAt(tool, 0x84)), "メモ帳");
    EXPECT_EQ(static_cast<uint32_t>(SlotAt(tool, 0x88)), 258u);
    EXPECT_EQ(static_cast<uint32_t>(SlotAt(tool, 0x8C)), 7u);
    // Busy=1 is checked only as nonzero in the 0x98 slot.
    EXPECT_NE(static_cast<uint32_t>(SlotAt(tool, 0x98)), 0u);
    EXPECT_TRUE(ToolIsBusy(tool));
    // The window slot at 0x1C stays zero until OpenToolWindow is called.
    EXPECT_EQ(SlotAt(tool, 0x1C), 0u) << "no window before OpenToolWindow";
    // The parent slot holds the exact object pointer that was passed to NewTool.
    EXPECT_EQ(reinterpret_cast<void*>(SlotAt(tool, 0x74)), parent.Object());

    // The count is asserted first, so the three reads below cannot run past the array.
    ASSERT_EQ(static_cast<int32_t>(SlotAt(tool, 0x68)), 3);
    auto* notes = reinterpret_cast<char* const*>(SlotAt(tool, 0x64));
    ASSERT_NE(notes, nullptr);
    EXPECT_STREQ(notes[0], "初版");
    EXPECT_STREQ(notes[1], "second line");
    EXPECT_STREQ(notes[2], "third");

    // The slot at 0x78 points to the tool's thread record, and its handle sits at 0x28 within that
    // record.
    auto* thread = reinterpret_cast<const char*>(SlotAt(tool, 0x78));
    ASSERT_NE(thread, nullptr);
    auto threadHandle = reinterpret_cast<HANDLE>(SlotAt(thread, 0x28));
    ASSERT_NE(threadHandle, nullptr);
    // An unsignalled handle means the thread has not ended. A different thread id shows that the
    // thread is not the test's own.
    EXPECT_FALSE(IsSignalled(threadHandle)) << "the tool thread runs while the tool lives";
    EXPECT_NE(GetThreadId(threadHandle), GetCurrentThreadId());

    // DisplayName takes precedence over Name here.
    EXPECT_STREQ(GetToolName(tool), "フリーメモ");
    EXPECT_EQ(host.calls, 0) << "a tool does not call its host on its own";
    DeleteToolObject(tool);
}

struct NameCase {
    const char* settings;
    const char* name;  // null: the name field is null
    const char* displayName;
};

// Empty settings give "TestTool" for both names. An empty Name= leaves the field null. NullName=1
// nulls the field while GetToolName still gives the Name value.
const NameCase kNameCases[] = {
    {"", "TestTool", "TestTool"},
    {"Name=Memo\r\n", "Memo", "Memo"},
    {"Name=Memo\r\nDisplayName=Free memo\r\n", "Memo", "Free memo"},
    {"Name=\r\nDisplayName=Nameless\r\n", nullptr, "Nameless"},
    {"Name=Memo\r\nNullName=1\r\n", nullptr, "Memo"},
};

class ToolNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ToolNameTest, NameFieldAndDisplayName) {
    const NameCase& c = GetParam();
    ToolLibrary library("named", c.settings);
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    if (c.name) {
        EXPECT_STREQ(ToolNameOf(tool), c.name);
    } else {
        EXPECT_EQ(ToolNameOf(tool), nullptr);
    }
    EXPECT_STREQ(GetToolName(tool), c.displayName);
    DeleteToolObject(tool);
}

INSTANTIATE_TEST_SUITE_P(Settings, ToolNameTest, testing::ValuesIn(kNameCases));

TEST(ToolFieldsTest, DefaultsWithoutSettings) {
    ToolLibrary library("plain", "");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* tool = library.NewTool(parent.Object(), host.Object());
    ASSERT_NE(tool, nullptr);
    // With no settings the defaults are id 100, version 1.0, not busy, no release notes and no
    // window.
    EXPECT_EQ(ToolIdOf(tool), 100);
    EXPECT_EQ(ToolFields(tool)->versionMajor, 1u);
    EXPECT_EQ(ToolFields(tool)->versionMinor, 0u);
    EXPECT_FALSE(ToolIsBusy(tool));
    EXPECT_EQ(ToolFields(tool)->releaseNotes.count, 0u);
    EXPECT_EQ(ToolWindowOf(tool), nullptr);
    DeleteToolObject(tool);
}

// Copies of one library under other names are different tools, each with
// its own settings and log.
TEST(ToolFieldsTest, CopiesUnderOtherNamesAreSeparateTools) {
    ToolLibrary memo("memo2", "ToolId=20\r\nName=Memo\r\n");
    ToolLibrary address("address", "ToolId=21\r\nName=Address\r\n");
    ASSERT_TRUE(memo.Loaded() && address.Loaded());
    RecordingWindow parent;
    FakeHost host;
    ToolObject* first = memo.NewTool(parent.Object(), host.Object());
    ToolObject* second = address.NewTool(parent.Object(), host.Object());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ToolIdOf(first), 20);
    EXPECT_EQ(ToolIdOf(second), 21);
    EXPECT_STREQ(ToolNameOf(second), "Address");
    // Each copy is loaded as its own module, so the two function tables differ.
    EXPECT_NE(ToolFields(first)->table, ToolFields(second)->table) << "each library has its own code";
    DeleteToolObject(first);
    DeleteToolObject(second);
    // The logs are read straight after DeleteToolObject with no wait, so all four lines must
    // already be written, in order, when it returns.
    EXPECT_EQ(memo.LogLines(), (std::vector<std::string>{"created 20", "quit", "thread-end", "destroyed"}));
    EXPECT_EQ(address.LogLines(), (std::vector<std::string>{"created 21", "quit", "thread-end", "destroyed"}));
}

TEST(ToolFieldsTest, NullFactoryMakesNoTool) {
    ToolLibrary library("nothing", "NullFactory=1\r\n");
    ASSERT_TRUE(library.Loaded());
    RecordingWindow parent;
    FakeHost host;
    EXPECT_EQ(library.NewTool(parent.Object(), host.Object()), nullptr);
    // With NullFactory=1 the library's factory itself returns null and logs only this line.
    EXPECT_EQ(library.LogLines(), std::vector<std::string>{"null-factory"});
}

}  // namespace
