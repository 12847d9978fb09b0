// The about box on its own: a stand-in main window that answers
// HM_ADDRELEASENOTE, a ToolHost with the test plug-in loaded and a tool made
// by the test. A second thread reads the open box and closes it.
#include <gtest/gtest.h>
#include <kestro/kes_image_list_box.h>

#include <cstring>

#include <string>
#include <thread>
#include <vector>

#include "core/about_box.h"
#include "core/release_list.h"
#include "fake_tool.h"
#include "host/tool_library.h"
#include "message_pump.h"
#include "plugin_folder.h"
#include "resources/about_box_ids.h"
#include "window_finder.h"

namespace {

using Lines = std::vector<std::string>;

const char kCaption[] = "Almanookのﾊﾞｰｼﾞｮﾝ情報";
const char kLine2008[] = "[2008.03.01 *ﾐﾙﾈｱ Ver.6.0] リリース";
const char kLine2010[] = "[2010.02.25 *ﾐﾙﾈｱ Ver.6.1] 休日設定できない不具合を修正";

LRESULT CALLBACK StandInProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HM_ADDRELEASENOTE) {
        AboutDialog::AddReleaseNote(wParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Two pages of memory of which only the first can be read: End() is where
// readable memory stops.
class PageBeforeNoAccess {
public:
    PageBeforeNoAccess() {
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        pageSize_ = system.dwPageSize;
        pages_ = static_cast<char*>(VirtualAlloc(nullptr, 2 * pageSize_, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(pages_ + pageSize_, pageSize_, PAGE_NOACCESS, &old);
    }
    ~PageBeforeNoAccess() { VirtualFree(pages_, 0, MEM_RELEASE); }
    PageBeforeNoAccess(const PageBeforeNoAccess&) = delete;
    PageBeforeNoAccess& operator=(const PageBeforeNoAccess&) = delete;

    char* End() const { return pages_ + pageSize_; }

private:
    size_t pageSize_ = 0;
    char* pages_ = nullptr;
};

// What the reading thread saw in the open box.
struct Seen {
    bool opened = false;
    std::string version;
    Lines releases;
    int selected = -2;
    bool listFound = false;
    std::string listName;
    RECT listRect = {};
    bool listEnabled = true;
    Lines plugins;
    std::vector<HBITMAP> images;
    int itemHeight = 0;
    bool okFound = false;
    bool iconFound = false;
};

// Waits for the box, waits until the release notes replaced the waiting line,
// reads everything and presses OK.
void ReadAndClose(Seen* seen) {
    HWND box = WaitForWindowTitled(GetCurrentProcessId(), kCaption, 10000);
    if (!box) return;
    seen->opened = true;
    HWND releases = GetDlgItem(box, IDC_ABOUT_RELEASES);
    // Only the count is read while the list may still change: a text read
    // by two messages could be replaced by a longer one between them. The
    // gathered list holds the program's two lines at least; the waiting
    // list one.
    for (int i = 0; i < 200; ++i) {
        if (SendMessageA(releases, LB_GETCOUNT, 0, 0) >= 2) break;
        Sleep(20);
    }
    Sleep(100);  // lines still on their way would show up now
    seen->releases = ListBoxLines(releases);
    seen->selected = static_cast<int>(SendMessageA(releases, LB_GETCURSEL, 0, 0));
    seen->version = WindowText(GetDlgItem(box, IDC_ABOUT_VERSION));
    seen->okFound = GetDlgItem(box, IDOK) != nullptr;
    seen->iconFound = FindWindowExA(box, nullptr, "Static", nullptr) != nullptr;
    HWND list = FindWindowExA(box, nullptr, "KESLISTBOX", nullptr);
    if (list) {
        seen->listFound = true;
        seen->listName = WindowText(list);
        GetWindowRect(list, &seen->listRect);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&seen->listRect), 2);
        seen->listEnabled = IsWindowEnabled(list) != FALSE;
        auto* control = reinterpret_cast<CKesImageListBox*>(GetWindowLongPtrA(list, GWLP_USERDATA));
        seen->itemHeight = control->GetItemHeight();
        for (int i = 0; i < control->GetCount(); ++i) {
            seen->plugins.push_back(control->GetItemText(i));
            seen->images.push_back(control->GetItemImage(i));
        }
    }
    PressDialogButton(box, IDOK);
}

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = StandInProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AboutStandIn";
        RegisterClassA(&windowClass);
        main_ = CreateWindowExA(0, "AboutStandIn", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        parentObject_[7] = reinterpret_cast<ContractSlot>(main_);
    }
    void TearDown() override {
        for (const RegisteredTool& entry : host_.Registry().Entries()) {
            if (entry.library == GetModuleHandleA(nullptr)) continue;  // made by the test
            ShutDownTool(entry.tool);
            FreeLibrary(entry.library);
        }
        DestroyWindow(main_);
        PumpMessages(0);
    }

    // Loads a copy of the test plug-in as the host's loader does.
    void LoadTool(const std::string& file, const std::vector<std::string>& settings) {
        plugins_.AddTool(file, settings);
        HMODULE library = LoadToolLibrary(AnsiString(plugins_.WithSlash().c_str()), AnsiString(file.c_str()));
        ASSERT_NE(library, nullptr);
        ToolObject* tool = CreateToolFromLibrary(library, parentObject_, host_.Contract());
        ASSERT_NE(tool, nullptr);
        host_.Registry().Register(library, tool);
    }
    void Register(FakeTool& tool) { host_.Registry().Register(GetModuleHandleA(nullptr), tool.Object()); }

    Seen Open(const std::vector<ToolId>& slots) {
        Seen seen;
        std::thread reader(ReadAndClose, &seen);
        AboutDialog::Open(main_, host_, slots);
        reader.join();
        return seen;
    }

    PluginFolder plugins_;
    ToolHost host_{"tester", ToolHostOptions{AnsiString(plugins_.WithSlash().c_str()), AnsiString(), 1000}};
    HWND main_ = nullptr;
    ContractSlot parentObject_[8] = {};
};

TEST_F(AboutBoxTest, WithoutToolsShowsTheProgramsTwoLinesSortedWithTheLastSelected) {
    Seen seen = Open({kNoToolId, kNoToolId, kNoToolId, kNoToolId, kNoToolId});
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.version, "ミルネア Ver.6.1");
    EXPECT_EQ(seen.releases, Lines({kLine2008, kLine2010}));
    EXPECT_EQ(seen.selected, 1);
    EXPECT_TRUE(seen.okFound);
    EXPECT_TRUE(seen.iconFound);
    ASSERT_TRUE(seen.listFound);
    EXPECT_EQ(seen.listName, "AboutPlugin");
    EXPECT_EQ(seen.listRect.left, 13);
    EXPECT_EQ(seen.listRect.top, 227);
    EXPECT_EQ(seen.listRect.right, 440);
    EXPECT_EQ(seen.listRect.bottom, 325);
    EXPECT_FALSE(seen.listEnabled);
    EXPECT_EQ(seen.itemHeight, 15);
    EXPECT_TRUE(seen.plugins.empty());
}

TEST_F(AboutBoxTest, ALoadedToolAddsItsReleaseLinesAndItsPluginLine) {
    LoadTool("schedule.dll", {"ToolId=17", "Name=Schedule", "VersionMajor=1", "VersionMinor=2",
                              "ReleaseNotes=[2009.06.01 *Schedule] 初版|[2011.01.10 *Schedule] 修正"});
    Seen seen = Open({17, kNoToolId, kNoToolId, kNoToolId, kNoToolId});
    ASSERT_TRUE(seen.opened);
    // Sorted among the program's own lines by their text.
    EXPECT_EQ(seen.releases, Lines({kLine2008, "[2009.06.01 *Schedule] 初版", kLine2010,
                                    "[2011.01.10 *Schedule] 修正"}));
    EXPECT_EQ(seen.selected, 3);
    EXPECT_EQ(seen.plugins, Lines({"[ID = 0x11] : Schedule --- Ver. 0001.0002"}));
    ASSERT_EQ(seen.images.size(), 1u);
    EXPECT_EQ(seen.images[0], ToolFields(host_.Registry().FindTool(17))->buttonImage);
}

// The list sorts by text as a list box compares it: a line in the program's
// own form ("[date *name] text") sorts among the program's lines by its
// date; one that begins with a digit or a letter comes after all of them.
TEST_F(AboutBoxTest, OnlyLinesInTheProgramsFormSortAmongItsLines) {
    LoadTool("memo.dll", {"ToolId=20", "Name=Memo",
                          "ReleaseNotes=2026/12/16 Memo 1.2 faster search|memo 1.3 notes|[2009.01.01 *Memo 1.0] first"});
    Seen seen = Open({20, kNoToolId, kNoToolId, kNoToolId, kNoToolId});
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.releases, Lines({kLine2008, "[2009.01.01 *Memo 1.0] first", kLine2010,
                                    "2026/12/16 Memo 1.2 faster search", "memo 1.3 notes"}));
}

TEST_F(AboutBoxTest, ReopeningShowsEveryLineOnce) {
    LoadTool("memo.dll", {"ToolId=20", "Name=Memo", "ReleaseNotes=[2009.01.01 *Memo] first"});
    const std::vector<ToolId> slots = {kNoToolId, 20, kNoToolId, kNoToolId, kNoToolId};
    Seen first = Open(slots);
    Seen second = Open(slots);
    ASSERT_TRUE(first.opened && second.opened);
    const Lines expected = {kLine2008, "[2009.01.01 *Memo] first", kLine2010};
    EXPECT_EQ(first.releases, expected);
    EXPECT_EQ(second.releases, expected);
    EXPECT_EQ(second.plugins, Lines({"[ID = 0x14] : Memo --- Ver. 0001.0000"}));
}

TEST_F(AboutBoxTest, JunkPostedAsAReleaseNoteIsIgnored) {
    void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    VirtualFree(page, 0, MEM_RELEASE);
    const WPARAM junk[] = {0, 16, 0xDEAD0000, reinterpret_cast<WPARAM>(page)};
    for (WPARAM pointer : junk) PostMessageA(main_, HM_ADDRELEASENOTE, pointer, 0);
    Seen seen = Open({kNoToolId, kNoToolId, kNoToolId, kNoToolId, kNoToolId});
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.releases, Lines({kLine2008, kLine2010}));
}

TEST_F(AboutBoxTest, AToolsReleaseListIsReadWithinItsBoundsAndNullLinesAreSkipped) {
    // The tool's text pointers sit at the very end of a readable page, and
    // its count claims far more of them.
    PageBeforeNoAccess memory;
    char** elements = reinterpret_cast<char**>(memory.End()) - 3;
    static char lineB[] = "[2009.02.02 *Fake] b";
    static char lineA[] = "[2009.01.01 *Fake] a";
    elements[0] = lineB;
    elements[1] = nullptr;
    elements[2] = lineA;
    FakeTool fake(21, nullptr);
    fake.fields.releaseNotes.elements = elements;
    fake.fields.releaseNotes.count = 0x7FFFFFFF;
    fake.fields.versionMajor = 0x1234;
    fake.fields.versionMinor = 0xABCDE;  // four digits at least
    Register(fake);

    Seen seen = Open({21, kNoToolId, kNoToolId, kNoToolId, kNoToolId});
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.releases, Lines({kLine2008, "[2009.01.01 *Fake] a", "[2009.02.02 *Fake] b", kLine2010}));
    // A null name counts as "".
    EXPECT_EQ(seen.plugins, Lines({"[ID = 0x15] :  --- Ver. 1234.abcde"}));
}

TEST(ReleaseList, CopiesAtMostOneKilobyteOfReadableText) {
    ReleaseList& list = ReleaseList::Instance();
    list.Clear();
    const std::string longLine(3000, 'x');
    EXPECT_TRUE(list.AddCopy(longLine.c_str()));
    EXPECT_FALSE(list.AddCopy(nullptr));

    // A text without its zero that ends where readable memory ends.
    PageBeforeNoAccess memory;
    char* tail = memory.End() - 5;
    std::memcpy(tail, "abcde", 5);
    EXPECT_TRUE(list.AddCopy(tail));
    EXPECT_FALSE(list.AddCopy(memory.End()));

    // Posting keeps a copy: the caller's text may change afterwards.
    char text[] = "kept";
    const char* kept = list.Keep(text);
    text[0] = 'X';
    EXPECT_STREQ(kept, "kept");

    const Lines lines = list.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(1024, 'x'));
    EXPECT_EQ(lines[1], "abcde");
    list.Clear();
    EXPECT_TRUE(list.Empty());
}

}  // namespace
