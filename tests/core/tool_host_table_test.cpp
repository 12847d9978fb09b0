// The host as a tool sees it: through the table of seven operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "fake_tool.h"
#include "scratch_folder.h"
#include "host/tool_host.h"

namespace {
// Members are built in declaration order, so tools is set from host.Contract() only after host
// exists. The fixture registers Memo under tool id 20 and a tool whose name is null under id 21.
struct HostFixture {
    ScratchFolder data{"data"};
    // The program folder ends with a backslash. The user name given here is what GetUserInfo
    // returns for selector 0.
    ToolHost host{"山田", ToolHostOptions{AnsiString("C:\\program\\"), AnsiString(), 1000}};
    FakeTool memo{20, "Memo"};
    FakeTool nameless{21, nullptr};
    ToolHostObject* tools = host.Contract();

    HostFixture() {
        host.SetDataFolder(data.Path().c_str());
        host.SetPassword("secret");
        // The holiday folder is made up front, because the holiday checks expect holiday_2011.dat
        // to appear inside it.
        CreateDirectoryA((data / "holiday").c_str(), nullptr);
        // The library handles are arbitrary distinct non-null values, since Register refuses a
        // null library.
        host.Registry().Register(reinterpret_cast<HMODULE>(0x10000), memo.Object());
        host.Registry().Register(reinterpret_cast<HMODULE>(0x20000), nameless.Object());
    }
    // The buffer is pre-filled with "unchanged". A refused read leaves it alone, while a read that
    // finds nothing writes an empty string, so a test can tell the two apart.
    std::string Read(int32_t section, const char* key) {
        char buffer[260];
        std::strcpy(buffer, "unchanged");
        tools->table->ReadIni(tools, section, key, buffer);
        return buffer;
    }
    void Write(int32_t section, const char* key, const char* value) {
        tools->table->WriteIni(tools, section, key, value);
    }
};
}  // namespace

// A tool's settings go to a section named after the tool, so id 20 lands in section Memo of the
// settings file in the data folder. Section 0 needs no registered tool.
TEST(ToolHostTable, SettingsByToolId) {
    HostFixture f;
    f.Write(20, "WndPosX", "120");
    f.Write(0, "Plugin01", "20");
    EXPECT_EQ(f.Read(20, "WndPosX"), "120");
    EXPECT_EQ(f.Read(20, "Missing"), "");
    EXPECT_EQ(f.Read(0, "Plugin01"), "20");
    char raw[16] = "";
    GetPrivateProfileStringA("Memo", "WndPosX", "", raw, sizeof raw, (f.data / "Almanook.ini").c_str());
    EXPECT_STREQ(raw, "120");

    // Unknown tools and tools without a name: buffer untouched, nothing written.
    f.Write(99, "Key", "x");
    f.Write(21, "Key", "x");
    // Memo has a WndPosX value, yet the unknown id still gets nothing, so there is no fallback to
    // another tool's section.
    EXPECT_EQ(f.Read(99, "WndPosX"), "unchanged");
    EXPECT_EQ(f.Read(21, "Key"), "unchanged");
    std::string ini;
    ASSERT_TRUE(ReadFileBytes(f.data / "Almanook.ini", &ini));
    // Scanning the whole file proves that neither refused write landed under any section.
    EXPECT_EQ(ini.find("Key=x"), std::string::npos);
}

TEST(ToolHostTable, UserInfoDatesHolidaysAndStack) {
    HostFixture f;
    const ToolHostTable* t = f.tools->table;
    // Selectors 0 to 2 give the user name, the data folder and the password. Any other selector,
    // negative ones included, gives null.
    EXPECT_STREQ(t->GetUserInfo(f.tools, 0, 0), "山田");
    EXPECT_EQ(std::string(t->GetUserInfo(f.tools, 1, 0)), f.data.Path());
    EXPECT_STREQ(t->GetUserInfo(f.tools, 2, 0), "secret");
    EXPECT_EQ(t->GetUserInfo(f.tools, 3, 0), nullptr);
    EXPECT_EQ(t->GetUserInfo(f.tools, -1, 0), nullptr);

    const SYSTEMTIME& login = f.host.LoginDate();
    EXPECT_EQ(t->DateService(f.tools, 0, 0, 0), login.wYear);
    EXPECT_EQ(t->DateService(f.tools, 1, 0, 0), login.wMonth);
    // Selector 11 with 2012 and 2 gives 29, the length of February in a leap year (2012 is
    // divisible by 4 and not by 100). An unknown selector gives 0.
    EXPECT_EQ(t->DateService(f.tools, 11, 2012, 2), 29);
    EXPECT_EQ(t->DateService(f.tools, 99, 0, 0), 0);

    // The holidays live in the data folder's "holiday" folder.
    EXPECT_EQ(t->HolidayService(f.tools, 2, 1, 1, 2011), 0);  // nothing open yet
    EXPECT_EQ(t->HolidayService(f.tools, 0, 2011, 0, 0), 1);
    EXPECT_TRUE(FileExists(f.data / "holiday\\holiday_2011.dat"));
    EXPECT_EQ(t->HolidayService(f.tools, 2, 1, 1, 2011), 1);
    EXPECT_EQ(t->HolidayService(f.tools, 2, 1, 2, 2011), 0);
    EXPECT_EQ(t->HolidayService(f.tools, 1, 2011, 0, 0), 0);

    f.host.Stack().MoveToFront(17);
    f.host.Stack().MoveToFront(20);
    const ToolId expected[] = {20, 17, -1, -1, -1};
    for (uint32_t position = 0; position < 5; ++position)
        EXPECT_EQ(t->GetStackEntry(f.tools, position), expected[position]) << position;
    // Position 65536 keeps only its low 16 bits, which are 0, so it reads the front entry 20.
    EXPECT_EQ(t->GetStackEntry(f.tools, 65536), 20);
}

// Tools call from their own threads while the main thread changes the window
// stack: nothing crashes, no write is lost, the stack stays consistent.
TEST(ToolHostTable, ConcurrentCallersFromToolThreads) {
    HostFixture f;
    // Eight threads each make 10000 rounds of calls. Meanwhile the main thread reorders the stack
    // until every thread has finished.
    constexpr int kThreads = 8;
    constexpr int kCalls = 10000;
    std::atomic<bool> failed{false};
    std::atomic<int> running{kThreads};
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        threads.emplace_back([&, n] {
            ToolHostObject* tools = f.tools;
            std::string key = "Thread" + std::to_string(n);
            for (int i = 0; i < kCalls; ++i) {
                // Settings writes go to the file; every tenth call writes,
                // and the last value must survive.
                if (i % 10 == 0 || i == kCalls - 1) {
                    std::string value = std::to_string(i);
                    tools->table->WriteIni(tools, 20, key.c_str(), value.c_str());
                }
                char buffer[260] = "";
                tools->table->ReadIni(tools, 20, key.c_str(), buffer);
                // Positions 0 to 5 are read. Any id other than -1 or the three ids the main thread
                // uses would mean a torn read.
                ToolId entry = tools->table->GetStackEntry(tools, static_cast<uint32_t>(i % 6));
                if (entry != -1 && entry != 17 && entry != 20 && entry != 33) failed = true;
                int year = 2010 + (i % 3);
                tools->table->HolidayService(tools, 0, year, 0, 0);
                // Every thread opens, queries and closes the same three years. The query therefore
                // only passes if another thread's close does not take the year away first.
                if (tools->table->HolidayService(tools, 2, 5, 3, year) != 1) failed = true;
                tools->table->HolidayService(tools, 1, year, 0, 0);
            }
            --running;
        });
    }
    const ToolId ids[] = {17, 20, 33};
    for (int i = 0; running > 0; ++i) {
        f.host.Stack().MoveToFront(ids[i % 3]);
        // Every seventh round also removes an id, so entries come and go as well as move.
        if (i % 7 == 0) f.host.Stack().Remove(ids[(i + 1) % 3]);
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_FALSE(failed);

    for (int n = 0; n < kThreads; ++n) {
        std::string key = "Thread" + std::to_string(n);
        EXPECT_EQ(f.Read(20, key.c_str()), std::to_string(kCalls - 1)) << key;
    }
    std::vector<ToolId> entries = f.host.Stack().Entries();
    std::sort(entries.begin(), entries.end());
    // After sorting, adjacent_find finds any id that appears twice.
    EXPECT_EQ(std::adjacent_find(entries.begin(), entries.end()), entries.end()) << "a ToolId twice in the stack";
    for (ToolId id : entries) EXPECT_TRUE(id == 17 || id == 20 || id == 33);
}
