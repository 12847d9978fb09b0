// Loading, shutting down, unloading and reloading real plug-in libraries
// (copies of the test plug-in) from a scratch program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/main_window.h"
#include <kestro/kes_button.h>
#include "message_pump.h"
#include "plugin_folder.h"
#include "rummage/serch_files.h"
#include "core/tool_loading.h"
#include "window_finder.h"

namespace {
using Lines = std::vector<std::string>;

// Linear search, used for event lists where order does not matter.
bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Each test gets a main window whose program folder is the plug-in folder and whose data folder is
// a scratch folder. Every slot starts empty, so a test names only the slots it uses.
class ToolLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<MainWindow>(
            "tester", ToolHostOptions{AnsiString(plugins_.WithSlash().c_str()), AnsiString(), 1000});
        Host().SetDataFolder(data_.Path().c_str());
        ASSERT_TRUE(window_->Create());
        for (int32_t& id : window_->Settings().toolIds) id = kNoToolId;
    }
    void TearDown() override {
        // Whatever a test left loaded goes, busy or not.
        for (const RegisteredTool& entry : Host().Registry().Entries()) ToolFields(entry.tool)->busy = 0;
        UnloadAllTools(*window_);
        window_->DestroyWindow();
    }
    ToolHost& Host() { return window_->Host(); }
    // Fills slots from 0 in the order given. Slots not named keep kNoToolId from SetUp.
    void Slots(std::initializer_list<ToolId> ids) {
        int slot = 0;
        for (ToolId id : ids) window_->Settings().toolIds[slot++] = id;
    }
    // GetModuleHandleA only finds a library that is loaded in this process, so the result shows
    // which copy the host holds.
    HMODULE Library(const std::string& file) { return GetModuleHandleA((plugins_ / file).c_str()); }

    PluginFolder plugins_;
    ScratchFolder data_{"data"};
    std::unique_ptr<MainWindow> window_;
};
}  // namespace

// Neither id is in a slot, so each library is asked for its tool, sees that tool destroyed, and is
// freed. The windowed one is also sent WM_QUIT.
TEST_F(ToolLifetime, ToolsNoSlotWantsAreFreedAtOnce) {
    plugins_.AddTool("memo.dll", {"ToolId=20"});
    plugins_.AddTool("address.dll", {"ToolId=21", "Window=start"});
    Slots({-1, -1, -1, -1, -1});
    LoadTools(*window_);
    EXPECT_EQ(Host().Registry().Count(), 0);
    for (const char* file : {"memo.dll", "address.dll"}) {
        Lines events = plugins_.Events(file);
        // ASSERT comes before back(), because back() on an empty list is undefined.
        ASSERT_FALSE(events.empty()) << file << " was never asked for its tool";
        EXPECT_EQ(events.back(), "destroyed") << file;
        EXPECT_FALSE(plugins_.IsLoaded(file)) << file;
    }
    EXPECT_TRUE(Contains(plugins_.Events("address.dll"), "quit"));  // its window got WM_QUIT
}

// A.DLL is upper-case and memo.dll.txt does not end in .dll. planted.dll sits in the current
// folder with an ini that wants id 20 for slot 0. Still, nothing registers.
TEST_F(ToolLifetime, OnlyLowerCaseDllFilesOfTheProgramFolderAreLoaded) {
    plugins_.AddTool("A.DLL", {"ToolId=20"});
    plugins_.AddTool("memo.dll.txt", {"ToolId=20"});
    // A library planted in the current folder is never loaded either.
    ScratchFolder current("current");
    ASSERT_TRUE(CopyFileA((plugins_ / "A.DLL").c_str(), (current / "planted.dll").c_str(), FALSE));
    ASSERT_TRUE(WriteFileBytes(current / "planted.ini", "[Tool]\r\nToolId=20\r\n"));
    // The current folder is switched only around LoadTools and restored before any check, so a
    // failing check cannot leave it changed for later tests.
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(current.Path().c_str());
    Slots({20});
    LoadTools(*window_);
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(Host().Registry().Count(), 0);
    EXPECT_TRUE(plugins_.Events("A.DLL").empty());
    EXPECT_TRUE(plugins_.Events("memo.dll.txt").empty());
    EXPECT_FALSE(FileExists(current / "planted.log"));
}

TEST_F(ToolLifetime, FirstLibraryInListOrderWinsAToolId) {
    plugins_.AddTool("first.dll", {"ToolId=20"});
    plugins_.AddTool("second.dll", {"ToolId=20"});
    plugins_.AddTool("other.dll", {"ToolId=21", "NullFactory=1"});
    Slots({-1, 20, -1, -1, -1});
    LoadTools(*window_);

    // Which duplicate wins follows the listing order of CSerchFiles, not the alphabet. The test
    // reads the same listing to learn which of the two came first.
    CSerchFiles listing(plugins_.WithSlash().c_str(), "dll", 0);
    std::string firstListed, secondListed;
    for (int i = 0; i < listing.gFc_GetListFiles()->GetSize(); ++i) {
        std::string name = listing.gFc_GetListFiles()->GetAt(i).c_str();
        // The first of the two names met fills firstListed, and the second fills secondListed.
        if (name == "first.dll" || name == "second.dll") (firstListed.empty() ? firstListed : secondListed) = name;
    }
    ASSERT_EQ(Host().Registry().Count(), 1);
    EXPECT_EQ(Host().Registry().FindLibrary(20), Library(firstListed));
    EXPECT_EQ(plugins_.Events(secondListed).back(), "destroyed");
    EXPECT_FALSE(plugins_.IsLoaded(secondListed));
    EXPECT_FALSE(plugins_.IsLoaded("other.dll"));  // no object: freed
}

TEST_F(ToolLifetime, OneToolServesTwoSlotsWithItsToolId) {
    plugins_.AddTool("memo.dll", {"ToolId=20"});
    // Slots 0 and 2 both want id 20, which gives one library, one created event and one registry
    // entry.
    Slots({20, -1, 20, -1, -1});
    LoadTools(*window_);
    EXPECT_EQ(Host().Registry().Count(), 1);
    EXPECT_EQ(plugins_.Events("memo.dll"), (Lines{"created 20"}));
    EXPECT_TRUE(UnloadAllTools(*window_));
    EXPECT_EQ(Host().Registry().Count(), 0);
    EXPECT_FALSE(plugins_.IsLoaded("memo.dll"));
}

// Tools 31 to 35 fill the five slots, and t3 (n == 2) stays busy. Unloading goes in slot order and
// stops at t3, so t1 and t2 are gone while t3 to t5 stay.
TEST_F(ToolLifetime, BusyToolRefusesTheQuitAndKeepsLaterSlotsLoaded) {
    const char* files[] = {"t1.dll", "t2.dll", "t3.dll", "t4.dll", "t5.dll"};
    for (int n = 0; n < 5; ++n) {
        std::vector<std::string> settings = {"ToolId=" + std::to_string(31 + n), "Window=start"};
        if (n == 2) settings.push_back("Busy=1");
        plugins_.AddTool(files[n], settings);
    }
    Slots({31, 32, 33, 34, 35});
    LoadTools(*window_);
    ASSERT_EQ(Host().Registry().Count(), 5);
    // Buttons are refreshed while all five tools are loaded, so the later check sees only the
    // first two disabled.
    window_->RefreshToolButtons();

    // The answerer presses OK on the message box that UnloadAllTools shows, then reports its text
    // and caption.
    MessageBoxAnswerer answer(IDOK);
    EXPECT_FALSE(UnloadAllTools(*window_));
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(answer.Text(), "ﾒｯｾｰｼﾞﾎﾞｯｸｽまたは設定画面を表示中のﾂｰﾙがあるため終了できませんでした。");
    EXPECT_EQ(answer.Caption(), "Almanook");
    for (int n = 0; n < 5; ++n) {
        bool unloaded = n < 2;
        EXPECT_EQ(Host().Registry().FindTool(31 + n) == nullptr, unloaded) << files[n];
        EXPECT_EQ(plugins_.IsLoaded(files[n]), !unloaded) << files[n];
        EXPECT_EQ(plugins_.Events(files[n]).back() == "destroyed", unloaded) << files[n];
        // The buttons of the tools already shut down stop answering.
        HWND button = window_->Button(static_cast<LauncherButton>(kPlugin1 + n))->GetWindowHandle();
        EXPECT_EQ(IsWindowEnabled(button) != FALSE, !unloaded) << files[n];
    }
}

TEST_F(ToolLifetime, ReloadShutsEvenABusyToolDownAndLoadsAnew) {
    plugins_.AddTool("memo.dll", {"ToolId=20", "Busy=1", "Window=start"});
    // Slot 0 is set through the main section's Plugin01 entry and ReadSettings, not through Slots.
    Host().Settings().Write(kSectionMain, "Plugin01", "20");
    window_->ReadSettings();
    LoadTools(*window_);
    ASSERT_EQ(Host().Registry().Count(), 1);
    ToolObject* before = Host().Registry().FindTool(20);
    // Activating tool 20 puts it in front of the window stack, which ReloadTools saves.
    SendMessageA(window_->GetSafeHwnd(), HM_TOOLACTIVATED, 20, 0);

    ReloadTools(*window_);
    Lines events = plugins_.Events("memo.dll");
    auto destroyed = std::find(events.begin(), events.end(), "destroyed");
    ASSERT_NE(destroyed, events.end());
    // The search for "created 20" starts at "destroyed", so only a creation after the shutdown
    // counts.
    EXPECT_NE(std::find(destroyed, events.end(), "created 20"), events.end()) << "not loaded again";
    EXPECT_EQ(Host().Registry().Count(), 1);
    EXPECT_NE(Host().Registry().FindTool(20), nullptr);
    (void)before;
    char saved[260] = "";
    Host().Settings().Read(kSectionMain, "WindowStack", saved);
    // The saved stack lists five entries, each followed by a comma, with -1 for empty places.
    EXPECT_STREQ(saved, "20,-1,-1,-1,-1,");
}

TEST_F(ToolLifetime, ShuttingDownWithAndWithoutAWindow) {
    plugins_.AddTool("plain.dll", {"ToolId=20"});
    plugins_.AddTool("windowed.dll", {"ToolId=21", "Window=start"});
    Slots({20, 21});
    LoadTools(*window_);
    ToolObject* plain = Host().Registry().FindTool(20);
    ToolObject* windowed = Host().Registry().FindTool(21);
    ASSERT_TRUE(plain && windowed);
    EXPECT_EQ(ToolWindowOf(plain), nullptr);
    ASSERT_NE(ToolWindowOf(windowed), nullptr);

    // A tool without a window must finish in under two seconds. The unsigned tick difference stays
    // correct across a GetTickCount wrap.
    DWORD start = GetTickCount();
    EXPECT_TRUE(ShutDownTool(plain));
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_EQ(plugins_.Events("plain.dll").back(), "destroyed");

    EXPECT_TRUE(ShutDownTool(windowed));
    Lines events = plugins_.Events("windowed.dll");
    auto quit = std::find(events.begin(), events.end(), "quit");
    ASSERT_NE(quit, events.end());
    // thread-end must come after quit: the windowed tool's thread leaves its loop before the
    // object is destroyed.
    EXPECT_NE(std::find(quit, events.end(), "thread-end"), events.end());
    EXPECT_EQ(events.back(), "destroyed");
    // The test takes both entries out and frees both libraries itself, so TearDown finds nothing
    // left to unload.
    Host().Registry().Remove(20);
    Host().Registry().Remove(21);
    FreeLibrary(Library("plain.dll"));
    FreeLibrary(Library("windowed.dll"));
}

TEST_F(ToolLifetime, ToolThatIgnoresQuitIsDroppedAfterABoundedWait) {
    plugins_.AddTool("stubborn.dll", {"ToolId=20", "Window=start", "IgnoreQuit=1"});
    plugins_.AddTool("memo.dll", {"ToolId=21"});
    Slots({20, 21});
    LoadTools(*window_);
    ASSERT_EQ(Host().Registry().Count(), 2);

    DWORD start = GetTickCount();
    EXPECT_TRUE(UnloadAllTools(*window_));
    DWORD took = GetTickCount() - start;
    // The wait must lie between kToolQuitWaitMs minus 100 ms, a margin for tick granularity, and
    // kToolQuitWaitMs plus 3000 ms, room for the rest of the unload.
    EXPECT_GE(took, kToolQuitWaitMs - 100);
    EXPECT_LT(took, kToolQuitWaitMs + 3000);
    EXPECT_EQ(Host().Registry().Count(), 0);
    // Its thread still runs the library's code: object and library stay.
    EXPECT_TRUE(plugins_.IsLoaded("stubborn.dll"));
    EXPECT_FALSE(Contains(plugins_.Events("stubborn.dll"), "destroyed"));
    // The next slot's tool was still unloaded normally.
    EXPECT_FALSE(plugins_.IsLoaded("memo.dll"));
}
