// The search window with real copies of the test plug-in: the category list
// and capabilities, running, stopping and closing searches, the hit and end
// messages, and the keys the window refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_pump.h"
#include "search_fixture.h"
#include "text_fit.h"
#include "userdata/settings_store.h"
#include "window_finder.h"

namespace {

const char kCount0[] = "0件見つかりました。";
const char kCount1[] = "1件見つかりました。";
const char kCount2[] = "2件見つかりました。";
const char kCount3[] = "3件見つかりました。";

std::vector<std::string> Categories(HWND combo) {
    std::vector<std::string> names;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        names.push_back(text);
    }
    return names;
}

std::vector<ToolId> CategoryIds(HWND combo) {
    std::vector<ToolId> ids;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) ids.push_back(static_cast<ToolId>(SendMessageA(combo, CB_GETITEMDATA, i, 0)));
    return ids;
}

// "job target=..." split at spaces into key=value pairs.
std::string Field(const std::string& line, const std::string& name) {
    size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) return "(missing)";
    at += name.size() + 2;
    if (name == "key") return line.substr(at);
    return line.substr(at, line.find(' ', at) - at);
}

class SearchWindowTest : public SearchFixture {
protected:
    // Loads the memo tool with `settings` (its id 20) into the first slot,
    // opens the window (moved to `place` when one is given) and searches for
    // the keyword "x". Callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void StartSearch(const std::vector<std::string>& settings, const POINT* place = nullptr) {
        ASSERT_NE(LoadTool("memo.dll", settings), nullptr);
        Slots({"20"});
        ASSERT_NE(OpenWindow(), nullptr);
        if (place) SetWindowPos(hwnd_, nullptr, place->x, place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetText(IDC_SEARCH_KEYWORD, "x");
        Click(IDC_SEARCH_RUN);
    }
};

TEST_F(SearchWindowTest, CategoriesListLoadedToolsOfTheSlotsInSlotOrder) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "DisplayName=フリーメモ"}), nullptr);
    ASSERT_NE(LoadTool("address.dll", {"ToolId=21", "DisplayName=アドレス帳"}), nullptr);
    ASSERT_NE(LoadTool("unnamed.dll", {"ToolId=22", "NullDisplayName=1"}), nullptr);
    ASSERT_NE(LoadTool("spare.dll", {"ToolId=23"}), nullptr);  // loaded, but in no slot
    // Empty, not a positive number, not loaded: left out.
    Slots({"21", "-1", "", "33", "20"});
    host_.WriteIni(kSectionMain, "Plugin03", "0");
    host_.WriteIni(kSectionMain, "Plugin04", "33");
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(Categories(Item(IDC_SEARCH_CATEGORY)), (std::vector<std::string>{"アドレス帳", "フリーメモ"}));
    EXPECT_EQ(CategoryIds(Item(IDC_SEARCH_CATEGORY)), (std::vector<ToolId>{21, 20}));
    EXPECT_EQ(SendMessageA(Item(IDC_SEARCH_CATEGORY), CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(HasLogLine("spare.dll", "query")) << "a tool in no slot is not asked";

    // A null name is listed as an empty entry.
    window_.DestroyWindow();
    Slots({"22", "20"});
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(Categories(Item(IDC_SEARCH_CATEGORY)), (std::vector<std::string>{"", "フリーメモ"}));
    EXPECT_EQ(CategoryIds(Item(IDC_SEARCH_CATEGORY)), (std::vector<ToolId>{22, 20}));
}

TEST_F(SearchWindowTest, StartStateCaptionIconAndPlace) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20"}), nullptr);
    Slots({"20"});
    host_.WriteIni(kSectionGrepItem, "WndPosX", "40");
    host_.WriteIni(kSectionGrepItem, "WndPosY", "30");
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(WindowText(hwnd_), "キーワード検索");
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 30);
    EXPECT_EQ(frame.right - frame.left, 550);
    EXPECT_EQ(frame.bottom - frame.top, 630);
    HICON big = reinterpret_cast<HICON>(SendMessageA(hwnd_, WM_GETICON, ICON_BIG, 0));
    EXPECT_NE(big, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(hwnd_, WM_GETICON, ICON_SMALL, 0)), big);
    EXPECT_EQ(GetWindow(hwnd_, GW_OWNER), launcher_.GetSafeHwnd());

    struct Start {
        int id;
        bool enabled;
    };
    for (Start control : {Start{IDC_SEARCH_BY_KEYWORD, true}, Start{IDC_SEARCH_BY_PHONE, false},
                          Start{IDC_SEARCH_BY_SEAL, false}, Start{IDC_SEARCH_KEYWORD, true},
                          Start{IDC_SEARCH_PHONE, false}, Start{IDC_SEARCH_SEAL_BUTTON, false},
                          Start{IDC_SEARCH_RUN, true}, Start{IDC_SEARCH_STOP, false}})
        EXPECT_EQ(Enabled(control.id), control.enabled) << control.id;
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_KEYWORD));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_SEARCH_SEAL_NUMBER)));
    // The kinds of control: no default button (Enter runs nothing), a digits
    // only phone field, an unsorted hit list (its scroll bars come and go with
    // its contents) and a right-aligned count.
    struct Kind {
        int id;
        LONG mask;
        LONG value;
    };
    for (Kind kind : {Kind{IDC_SEARCH_RUN, BS_TYPEMASK, BS_PUSHBUTTON}, Kind{IDC_SEARCH_STOP, BS_TYPEMASK, BS_PUSHBUTTON},
                      Kind{IDC_SEARCH_PHONE, ES_NUMBER, ES_NUMBER}, Kind{IDC_SEARCH_KEYWORD, ES_AUTOHSCROLL, ES_AUTOHSCROLL},
                      Kind{IDC_SEARCH_HITS, LBS_SORT, 0},
                      Kind{IDC_SEARCH_HIT_COUNT, SS_TYPEMASK, SS_RIGHT}})
        EXPECT_EQ(GetWindowLongA(Item(kind.id), GWL_STYLE) & kind.mask, kind.value) << kind.id;
    EXPECT_EQ(ClippedTexts(hwnd_), "");
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "0");
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), "");
    EXPECT_TRUE(Hits().empty());
    HBITMAP placeholder =
        reinterpret_cast<HBITMAP>(SendMessageA(Item(IDC_SEARCH_SEAL_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP size{};
    ASSERT_TRUE(placeholder && GetObjectA(placeholder, sizeof size, &size)) << "the seal placeholder picture";
    EXPECT_EQ(size.bmWidth, 32);
    EXPECT_EQ(size.bmHeight, 32);

    // Opening again creates nothing; a modal run neither.
    EXPECT_EQ(window_.Open(&host_, launcher_.GetSafeHwnd()), 0);
    EXPECT_EQ(window_.GetSafeHwnd(), hwnd_);
    SearchWindow other;
    EXPECT_EQ(other.DoModal(), 2);
    EXPECT_EQ(other.GetSafeHwnd(), nullptr);
}

// The launcher's search button: one window, centred on the work area and
// shown, and centred again on every press.
TEST_F(SearchWindowTest, OpenCentredKeepsOneWindowCentredOnTheWorkArea) {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    window_.OpenCentred(&host_, launcher_.GetSafeHwnd());
    hwnd_ = window_.GetSafeHwnd();
    ASSERT_NE(hwnd_, nullptr);
    EXPECT_TRUE(IsWindowVisible(hwnd_));
    auto expectCentred = [&] {
        RECT frame{};
        GetWindowRect(hwnd_, &frame);
        EXPECT_EQ(frame.left, work.right / 2 - 550 / 2);
        EXPECT_EQ(frame.top, work.bottom / 2 - 630 / 2);
        EXPECT_EQ(frame.right - frame.left, 550);
    };
    expectCentred();
    SetWindowPos(hwnd_, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window_.OpenCentred(&host_, launcher_.GetSafeHwnd());
    EXPECT_EQ(window_.GetSafeHwnd(), hwnd_);
    expectCentred();
}

TEST_F(SearchWindowTest, NoStoredPlaceOpensAtTheOrigin) {
    ASSERT_NE(OpenWindow(), nullptr);
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(SendMessageA(Item(IDC_SEARCH_CATEGORY), CB_GETCOUNT, 0, 0), 0);
}

struct CapabilityCase {
    const char* name;
    std::vector<std::string> capabilities;  // of the tools in slots 1, 2, ...
    bool phone;
    bool seal;
};

class SearchCapabilityTest : public SearchFixture, public testing::WithParamInterface<CapabilityCase> {};

TEST_P(SearchCapabilityTest, ListedToolsEnableTheirSearchKinds) {
    const CapabilityCase& c = GetParam();
    std::vector<std::string> slots;
    for (size_t i = 0; i < c.capabilities.size(); ++i) {
        std::string id = std::to_string(20 + i);
        ASSERT_NE(LoadTool("tool" + id + ".dll", {"ToolId=" + id, "SearchCapability=" + c.capabilities[i]}), nullptr);
        slots.push_back(id);
    }
    Slots(slots);
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_EQ(Enabled(IDC_SEARCH_BY_PHONE), c.phone);
    EXPECT_EQ(Enabled(IDC_SEARCH_PHONE), c.phone);
    EXPECT_EQ(Enabled(IDC_SEARCH_BY_SEAL), c.seal);
    EXPECT_EQ(Enabled(IDC_SEARCH_SEAL_BUTTON), c.seal);
    // The first category stays selected whatever enabled what.
    EXPECT_EQ(SendMessageA(Item(IDC_SEARCH_CATEGORY), CB_GETCURSEL, 0, 0), 0);
}

const CapabilityCase kCapabilityCases[] = {
    {"KeywordOnly", {"0", "3"}, false, false},
    {"Phone", {"1"}, true, false},
    {"SealOfTheSecondCategory", {"0", "2"}, false, true},
    {"BothAddUp", {"2", "0", "1"}, true, true},
};
INSTANTIATE_TEST_SUITE_P(Capabilities, SearchCapabilityTest, testing::ValuesIn(kCapabilityCases),
                         [](const testing::TestParamInfo<CapabilityCase>& info) { return std::string(info.param.name); });

TEST_F(SearchWindowTest, KeywordHitsArriveInOrderWithTheCountAndTheRecordAsTheToolSawIt) {
    ToolObject* tool = LoadTool("memo.dll", {"ToolId=20", "Hits=山田 太郎|03-1234-5678|third", "HitDelayMs=150"});
    ASSERT_NE(tool, nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, " \t山田 太郎\r\n ");
    Click(IDC_SEARCH_RUN);
    EXPECT_TRUE(window_.Searching());
    EXPECT_FALSE(Enabled(IDC_SEARCH_RUN));
    EXPECT_TRUE(Enabled(IDC_SEARCH_STOP));

    // The count follows each hit.
    const char* counts[] = {kCount1, kCount2, kCount3};
    for (size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(PumpUntil([&] { return Hits().size() >= n; }, 5000)) << n;
        EXPECT_EQ(Hits().size(), n) << "hits are spaced 150 ms apart";
        EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), counts[n - 1]);
    }
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Hits(), (std::vector<std::string>{"山田 太郎", "03-1234-5678", "third"}));
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), kCount3);
    EXPECT_EQ(window_.HitCount(), 3);
    EXPECT_TRUE(Enabled(IDC_SEARCH_RUN));
    EXPECT_FALSE(Enabled(IDC_SEARCH_STOP));
    // Repainting is held back while hits stream in, never past the end.
    EXPECT_TRUE(IsWindowVisible(Item(IDC_SEARCH_HITS)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_SEARCH_HIT_COUNT)));

    std::string job = WaitForLogLine("memo.dll", "job ");
    ASSERT_FALSE(job.empty());
    EXPECT_EQ(Field(job, "target"), "0");
    EXPECT_EQ(Field(job, "running"), "1");
    EXPECT_EQ(Field(job, "stop"), "0");
    EXPECT_EQ(Field(job, "window"), std::to_string(reinterpret_cast<uintptr_t>(hwnd_)));
    EXPECT_EQ(Field(job, "tool"), "self");
    EXPECT_EQ(Field(job, "thread"), "current") << "the record's thread object runs Query";
    EXPECT_NE(Field(job, "tid"), std::to_string(GetCurrentThreadId())) << "Query runs off the window's thread";
    EXPECT_EQ(Field(job, "key"), "[山田 太郎]");
    bool queried = false;
    for (const std::string& line : Log("memo.dll"))
        if (line.rfind("query ", 0) == 0 && line != "query 0 ") {
            EXPECT_EQ(line.substr(line.find(' ', 6) + 1), "山田 太郎") << "Query gets the trimmed text";
            queried = true;
        }
    EXPECT_TRUE(queried);
}

struct TextCase {
    const char* name;
    const char* keyword;
    bool withTool;
    const char* key;  // the key the tool sees; null: no search Query at all
};

class SearchTextTest : public SearchFixture, public testing::WithParamInterface<TextCase> {};

TEST_P(SearchTextTest, EmptyTextOrNoToolEndsAtOnce) {
    const TextCase& c = GetParam();
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "Hits=one"}), nullptr);
    Slots({c.withTool ? "20" : "-1"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, c.keyword);
    Click(IDC_SEARCH_RUN);
    if (c.key) {
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(Field(WaitForLogLine("memo.dll", "job "), "key"), c.key);
        return;
    }
    // No worker and no half-second pause: the end comes with the next messages.
    DWORD start = GetTickCount();
    ASSERT_TRUE(WaitUntilIdle(2000));
    EXPECT_LT(GetTickCount() - start, 400u);
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), kCount0);
    EXPECT_TRUE(Enabled(IDC_SEARCH_RUN));
    EXPECT_FALSE(Enabled(IDC_SEARCH_STOP));
    PumpMessages(300);
    EXPECT_FALSE(HasLogLine("memo.dll", "job ")) << "no search Query";
}

const TextCase kTextCases[] = {
    {"EmptyText", "", true, nullptr},
    {"NoToolForTheCategory", "山田", false, nullptr},
    {"OnlySpacesSearchesAnEmptyKey", "   ", true, "[]"},
};
INSTANTIATE_TEST_SUITE_P(Texts, SearchTextTest, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct TargetCase {
    const char* name;
    int radio;  // 0: leave the keyword radio
    const char* target;
    const char* key;
};

class SearchTargetTest : public SearchFixture, public testing::WithParamInterface<TargetCase> {};

TEST_P(SearchTargetTest, EachTargetSearchesTheTextOfItsOwnField) {
    const TargetCase& c = GetParam();
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "SearchCapability=1"}), nullptr);
    ASSERT_NE(LoadTool("schedule.dll", {"ToolId=17", "SearchCapability=2"}), nullptr);
    Slots({"20", "17"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "keyword");
    SetText(IDC_SEARCH_PHONE, "0312345678");
    if (c.radio) Click(c.radio);
    Click(IDC_SEARCH_RUN);
    ASSERT_TRUE(WaitUntilIdle());
    std::string job = WaitForLogLine("memo.dll", "job ");
    EXPECT_EQ(Field(job, "target"), c.target);
    EXPECT_EQ(Field(job, "key"), c.key);
}

const TargetCase kTargetCases[] = {
    {"Keyword", 0, "0", "[keyword]"},
    {"PhoneNumber", IDC_SEARCH_BY_PHONE, "1", "[0312345678]"},
    {"SealNeverChosenSearchesZero", IDC_SEARCH_BY_SEAL, "2", "[0]"},
};
INSTANTIATE_TEST_SUITE_P(Targets, SearchTargetTest, testing::ValuesIn(kTargetCases),
                         [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(SearchWindowTest, StopEndsTheSearchOnceTheToolHasReturned) {
    ASSERT_NO_FATAL_FAILURE(StartSearch({"ToolId=20", "Hits=first", "BlockUntilStop=1"}));
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    PumpMessages(200);
    EXPECT_TRUE(window_.Searching()) << "the tool blocks until asked to stop";
    EXPECT_TRUE(IsWindowVisible(Item(IDC_SEARCH_HIT_COUNT))) << "the count repaints while the search still runs";

    Click(IDC_SEARCH_STOP);
    ASSERT_FALSE(WaitForLogLine("memo.dll", "stopped").empty());
    DWORD stopped = GetTickCount();
    EXPECT_TRUE(Enabled(IDC_SEARCH_STOP)) << "the buttons change only with the end notice";
    EXPECT_FALSE(Enabled(IDC_SEARCH_RUN));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_GE(GetTickCount() - stopped, 400u) << "the end notice follows the tool's return by half a second";
    EXPECT_EQ(Hits(), std::vector<std::string>{"first"});
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), kCount1);
    EXPECT_TRUE(Enabled(IDC_SEARCH_RUN));
    EXPECT_FALSE(Enabled(IDC_SEARCH_STOP));
}

// Hits stream in faster than the list repaints; while the search still runs
// the list catches up, scroll range included.
TEST_F(SearchWindowTest, TheListCatchesUpWhileTheSearchRuns) {
    ASSERT_NO_FATAL_FAILURE(StartSearch({"ToolId=20", "GeneratedHits=60", "BlockUntilStop=1"}));
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    PumpMessages(300);
    ASSERT_TRUE(window_.Searching());
    EXPECT_EQ(Hits().size(), 60u);
    EXPECT_EQ(Hits().back(), "hit 00060");
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), "60件見つかりました。");
    EXPECT_TRUE(IsWindowVisible(Item(IDC_SEARCH_HIT_COUNT)));
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(Item(IDC_SEARCH_HITS), SB_VERT, &scroll));
    EXPECT_EQ(scroll.nMax, 59);
    EXPECT_LT(scroll.nPage, 60u);
    Click(IDC_SEARCH_STOP);
    ASSERT_TRUE(WaitUntilIdle());
}

TEST_F(SearchWindowTest, ClosingDuringASearchStopsWaitsSavesThePlaceAndReopensEmpty) {
    // The tool sends its hits synchronously, one more after it saw the stop
    // flag, while the window waits for it.
    const POINT place{70, 50};
    ASSERT_NO_FATAL_FAILURE(
        StartSearch({"ToolId=20", "Hits=a|b|c", "HitDelayMs=60", "BlockUntilStop=1", "FinalHit=last"}, &place));
    ASSERT_TRUE(PumpUntil([&] { return !Hits().empty(); }, 5000));

    DWORD start = GetTickCount();
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_LT(GetTickCount() - start, 3000u) << "the wait must not block the tool's sent hits";
    EXPECT_FALSE(IsWindow(hwnd_));
    EXPECT_FALSE(window_.Searching());
    std::vector<std::string> log = Log("memo.dll");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "stopped") << "the tool saw the stop flag and returned before the window went";
    EXPECT_EQ(log[log.size() - 2], "final-hit") << "the hit sent during the wait was handled";
    EXPECT_EQ(ReadSetting(kSectionGrepItem, "WndPosX"), "70");
    EXPECT_EQ(ReadSetting(kSectionGrepItem, "WndPosY"), "50");

    // A late end notice finds no window; reopening starts afresh.
    PumpMessages(700);
    ASSERT_NE(OpenWindow(), nullptr);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), "");
    EXPECT_TRUE(Enabled(IDC_SEARCH_RUN));
    EXPECT_FALSE(Enabled(IDC_SEARCH_STOP));
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    EXPECT_EQ(frame.left, 70);
    EXPECT_EQ(frame.top, 50);
}

TEST_F(SearchWindowTest, DestroyingTheLauncherClosesTheWindowAndStoresItsPlace) {
    const POINT place{12, 34};
    ASSERT_NO_FATAL_FAILURE(StartSearch({"ToolId=20", "BlockUntilStop=1"}, &place));
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    DestroyWindow(launcher_.GetSafeHwnd());
    EXPECT_FALSE(IsWindow(hwnd_));
    EXPECT_FALSE(window_.Searching());
    EXPECT_EQ(Log("memo.dll").back(), "stopped");
    EXPECT_EQ(ReadSetting(kSectionGrepItem, "WndPosX"), "12");
    EXPECT_EQ(ReadSetting(kSectionGrepItem, "WndPosY"), "34");
}

TEST_F(SearchWindowTest, StopAndWaitEndsARunningSearchBeforeToolsGo) {
    ASSERT_NO_FATAL_FAILURE(StartSearch({"ToolId=20", "Hits=one|two", "BlockUntilStop=1"}));
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    EXPECT_TRUE(window_.StopAndWait());
    EXPECT_EQ(Log("memo.dll").back(), "stopped");
    EXPECT_FALSE(window_.Searching());
    EXPECT_TRUE(Enabled(IDC_SEARCH_RUN));
    EXPECT_FALSE(Enabled(IDC_SEARCH_STOP));
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), kCount2);
    // The end notice still queued changes nothing; a new search runs normally.
    PumpMessages(200);
    Click(IDC_SEARCH_RUN);
    EXPECT_TRUE(window_.Searching());
    EXPECT_TRUE(window_.StopAndWait());
    EXPECT_TRUE(window_.StopAndWait()) << "nothing left to wait for";
}

// A tool that takes longer to stop than the window waits at closing: its job
// stays alive under the running thread, and the launcher's stop-and-wait still
// waits for that thread before the tools may go.
TEST_F(SearchWindowTest, AToolSlowerThanTheCloseWaitIsStillWaitedForBeforeUnloading) {
    ASSERT_NO_FATAL_FAILURE(StartSearch({"ToolId=20", "BlockUntilStop=1", "StopDelayMs=6500"}));
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd_));
    EXPECT_EQ(Log("memo.dll").back(), "blocking") << "the tool is still in Query";
    EXPECT_TRUE(window_.StopAndWait());
    EXPECT_EQ(Log("memo.dll").back(), "stopped");
}

TEST_F(SearchWindowTest, MessagesThatAreNotTheRunningSearchsAreIgnored) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "BlockUntilStop=1"}), nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    // No search: neither a hit nor an end notice does anything.
    static const char kStray[] = "stray";
    SendMessageA(hwnd_, GM_SEARCHHIT, reinterpret_cast<WPARAM>(kStray), 0);
    PostMessageA(hwnd_, GM_SEARCHEND, 0, 0);
    PumpMessages(100);
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), "");

    SetText(IDC_SEARCH_KEYWORD, "x");
    Click(IDC_SEARCH_RUN);
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    // During the search: an end notice the job did not post, a null text, a
    // text pointer that is no readable memory here, and a second Run.
    PostMessageA(hwnd_, GM_SEARCHEND, 0, 0);
    SendMessageA(hwnd_, GM_SEARCHHIT, 0, 0);
    void* page = VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(page, nullptr);
    VirtualFree(page, 0, MEM_RELEASE);
    SendMessageA(hwnd_, GM_SEARCHHIT, reinterpret_cast<WPARAM>(page), 0);
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_RUN, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDC_SEARCH_RUN)));
    PumpMessages(200);
    EXPECT_TRUE(window_.Searching());
    EXPECT_TRUE(Enabled(IDC_SEARCH_STOP));
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(window_.HitCount(), 0);
    int jobs = 0;
    for (const std::string& line : Log("memo.dll")) jobs += line.rfind("job ", 0) == 0;
    EXPECT_EQ(jobs, 1) << "Run while a search runs starts nothing";
    // A proper hit still counts.
    SendMessageA(hwnd_, GM_SEARCHHIT, reinterpret_cast<WPARAM>(kStray), 0);
    EXPECT_EQ(Hits(), std::vector<std::string>{"stray"});
    Click(IDC_SEARCH_STOP);
    ASSERT_TRUE(WaitUntilIdle());
}

// Enter and Escape in the keyword field: no search (Run is the default
// button) and no closing.
TEST_F(SearchWindowTest, EnterAndEscapeNeitherSearchNorClose) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "Hits=one"}), nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetForegroundWindow(hwnd_);
    SetFocus(Item(IDC_SEARCH_KEYWORD));
    SetText(IDC_SEARCH_KEYWORD, "x");
    for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
        PostMessageA(Item(IDC_SEARCH_KEYWORD), WM_KEYDOWN, key, 1);
        PostMessageA(Item(IDC_SEARCH_KEYWORD), WM_KEYUP, key, 0xC0000001);
        PumpMessages(300);
        EXPECT_TRUE(IsWindow(hwnd_)) << key;
        EXPECT_FALSE(window_.Searching()) << key;
    }
    EXPECT_FALSE(HasLogLine("memo.dll", "job "));
    // Tab still moves between the controls.
    HWND before = GetFocus();
    PostMessageA(Item(IDC_SEARCH_KEYWORD), WM_KEYDOWN, VK_TAB, 1);
    PumpMessages(100);
    EXPECT_NE(GetFocus(), before);
}

// ------------------------------------------------ double-clicking a hit
// A double-clicked hit brings its tool up as the launcher does and then
// posts the hit's index to the tool's window, waiting for a window that is
// still to come.

// Where in the log the first line starting with each prefix is (the log's
// size for a prefix no line starts with).
std::vector<size_t> LinePositions(const std::vector<std::string>& log, const std::vector<std::string>& prefixes) {
    std::vector<size_t> positions;
    for (const std::string& prefix : prefixes) {
        size_t at = 0;
        while (at < log.size() && log[at].rfind(prefix, 0) != 0) ++at;
        positions.push_back(at);
    }
    return positions;
}

int CountLines(const std::vector<std::string>& log, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : log) count += line.rfind(prefix, 0) == 0;
    return count;
}

struct ShowHitCase {
    const char* name;
    std::vector<std::string> settings;  // besides ToolId=20 and the three hits
    int index;
    int windowsOpened;  // "open-window" lines in the log at the end
    DWORD atLeastMs;    // the hit reaches the tool no sooner
};

class ShowHitTest : public SearchFixture, public testing::WithParamInterface<ShowHitCase> {};

TEST_P(ShowHitTest, TheHitsIndexReachesTheToolsWindowOnceItIsUp) {
    const ShowHitCase& c = GetParam();
    std::vector<std::string> settings = {"ToolId=20", "Hits=first|second|third"};
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    ASSERT_NE(LoadTool("memo.dll", settings), nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "x");
    Click(IDC_SEARCH_RUN);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Hits().size(), 3u);

    const DWORD start = GetTickCount();
    DoubleClickHit(c.index);
    EXPECT_EQ(broughtUp_, std::vector<ToolId>{20});
    if (c.atLeastMs > 0) {
        // The wait is a timer: the window goes on answering meanwhile.
        EXPECT_TRUE(window_.ShowingHit());
        const DWORD before = GetTickCount();
        SendMessageA(hwnd_, WM_NULL, 0, 0);
        EXPECT_EQ(Text(IDC_SEARCH_HIT_COUNT), kCount3);
        EXPECT_LT(GetTickCount() - before, 200u);
    }
    const std::string shown = WaitForLogLine("memo.dll", "show-hit ", 8000);
    const DWORD took = GetTickCount() - start;
    EXPECT_EQ(shown, "show-hit " + std::to_string(c.index) + " visible=1");
    EXPECT_GE(took + 50, c.atLeastMs);
    EXPECT_TRUE(PumpUntil([&] { return !window_.ShowingHit(); }, 1000));

    const std::vector<std::string> log = Log("memo.dll");
    const std::vector<size_t> at = LinePositions(log, {"window ", "show-hit "});
    EXPECT_LT(at[0], at[1]) << "the window exists before the hit is posted to it";
    EXPECT_EQ(CountLines(log, "open-window"), c.windowsOpened);
    EXPECT_EQ(CountLines(log, "show-hit "), 1) << "posted once";
}

const ShowHitCase kShowHitCases[] = {
    {"ToolWithoutAWindowIsAskedForOne", {}, 1, 1, 0},
    {"ToolWithItsWindowOpenGetsItAtOnce", {"Window=start"}, 2, 1, 0},
    {"SlowWindowIsWaitedFor", {"WindowDelayMs=1200"}, 0, 1, 1200},
};
INSTANTIATE_TEST_SUITE_P(Tools, ShowHitTest, testing::ValuesIn(kShowHitCases),
                         [](const testing::TestParamInfo<ShowHitCase>& info) { return std::string(info.param.name); });

// The hits belong to the tool that was searched, not to the category shown
// now, also while that tool's search still runs.
TEST_F(SearchWindowTest, AHitLeadsToTheSearchedToolWhileItSearchesAndAfterTheCategoryChanged) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "Hits=a|b|c", "BlockUntilStop=1"}), nullptr);
    ASSERT_NE(LoadTool("other.dll", {"ToolId=21", "Hits=z"}), nullptr);
    Slots({"20", "21"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "x");
    Click(IDC_SEARCH_RUN);
    ASSERT_FALSE(WaitForLogLine("memo.dll", "blocking").empty());
    SendMessageA(Item(IDC_SEARCH_CATEGORY), CB_SETCURSEL, 1, 0);

    DoubleClickHit(2);
    EXPECT_EQ(WaitForLogLine("memo.dll", "show-hit "), "show-hit 2 visible=1");
    EXPECT_EQ(broughtUp_, std::vector<ToolId>{20});
    EXPECT_TRUE(window_.Searching());
    EXPECT_FALSE(HasLogLine("other.dll", "open-window"));
    EXPECT_FALSE(HasLogLine("other.dll", "show-hit"));
    Click(IDC_SEARCH_STOP);
    ASSERT_TRUE(WaitUntilIdle());
}

// A tool that opens no window gets no hit, and the wait ends by itself.
TEST_F(SearchWindowTest, AToolThatOpensNoWindowIsWaitedForBoundedly) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "Hits=a", "Window=never"}), nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "x");
    Click(IDC_SEARCH_RUN);
    ASSERT_TRUE(WaitUntilIdle());
    const DWORD start = GetTickCount();
    DoubleClickHit(0);
    EXPECT_FALSE(WaitForLogLine("memo.dll", "window-refused").empty());
    EXPECT_TRUE(window_.ShowingHit());
    ASSERT_TRUE(PumpUntil([&] { return !window_.ShowingHit(); }, kShowHitWaitMs + 2000));
    EXPECT_GE(GetTickCount() - start + 50, kShowHitWaitMs);
    EXPECT_FALSE(HasLogLine("memo.dll", "show-hit"));
}

// What no longer leads to the tool's last search: a hit still waiting when
// a new search starts, and every hit once the launcher lets the tools go
// (unloading or reloading them makes their last search another's).
TEST_F(SearchWindowTest, HitsLeadNowhereOnceANewSearchOrTheToolsUnloadingCame) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "Hits=a|b", "WindowDelayMs=800"}), nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "x");
    Click(IDC_SEARCH_RUN);
    ASSERT_TRUE(WaitUntilIdle());
    DoubleClickHit(1);
    ASSERT_TRUE(window_.ShowingHit());
    Click(IDC_SEARCH_RUN);
    EXPECT_FALSE(window_.ShowingHit());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_FALSE(WaitForLogLine("memo.dll", "window ").empty()) << "the window still comes";
    PumpMessages(300);
    EXPECT_FALSE(HasLogLine("memo.dll", "show-hit")) << "the hit of the search replaced";

    EXPECT_TRUE(window_.StopAndWait());
    broughtUp_.clear();
    DoubleClickHit(0);
    PumpMessages(300);
    EXPECT_TRUE(broughtUp_.empty());
    EXPECT_FALSE(window_.ShowingHit());
    EXPECT_FALSE(HasLogLine("memo.dll", "show-hit"));
}

// Mouse messages whose flags equal the two keys' codes are not swallowed.
class KeyLikeMouseFlagsTest : public SearchFixture, public testing::WithParamInterface<WPARAM> {};

TEST_P(KeyLikeMouseFlagsTest, ClickStillRuns) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20", "Hits=one"}), nullptr);
    Slots({"20"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "x");
    HWND run = Item(IDC_SEARCH_RUN);
    RECT area{};
    GetClientRect(run, &area);
    LPARAM point = MAKELPARAM(area.right / 2, area.bottom / 2);
    PostMessageA(run, WM_MOUSEMOVE, 0, point);
    PostMessageA(run, WM_LBUTTONDOWN, GetParam(), point);
    PostMessageA(run, WM_LBUTTONUP, GetParam() & ~static_cast<WPARAM>(MK_LBUTTON), point);
    ASSERT_FALSE(WaitForLogLine("memo.dll", "job ", 3000).empty());
    ASSERT_TRUE(WaitUntilIdle());
}

INSTANTIATE_TEST_SUITE_P(Flags, KeyLikeMouseFlagsTest, testing::Values(WPARAM{13}, WPARAM{27}));

}  // namespace
