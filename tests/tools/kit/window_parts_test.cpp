// The window kit's parts without a window: where a window is placed, the
// menu bar and the keys every tool has, and the log of a search's hits.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "kit/search/search_hit_log.h"
#include "kit/window/command_ids.h"
#include "kit/window/tool_menu.h"
#include "kit/window/window_placement.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Each case's expectation shows the rule: a window keeps its size and is moved just far enough to
// lie inside the work area, is cut to the work area when larger, and grows to the minimum from its
// top-left corner.
TEST(PlaceOnWorkArea, KeepsWhatFitsAndBringsBackWhatIsOff) {
    const RECT work = {0, 0, 1024, 738};
    const SIZE minimum = {300, 200};
    const struct {
        const char* name;
        RECT window, expected;
    } cases[] = {
        {"inside", {100, 50, 740, 490}, {100, 50, 740, 490}},
        {"off to the right", {3000, 50, 3640, 490}, {384, 50, 1024, 490}},
        {"off to the left and above", {-900, -500, -260, -60}, {0, 0, 640, 440}},
        {"hanging over the bottom", {100, 600, 740, 1040}, {100, 298, 740, 738}},
        {"larger than the work area", {-10, -10, 2000, 1500}, {0, 0, 1024, 738}},
        {"smaller than the minimum", {10, 10, 20, 20}, {10, 10, 310, 210}},
        {"another monitor's place", {1500, 800, 1800, 1000}, {724, 538, 1024, 738}},
    };
    // Examples: 640 wide at x 3000 ends at the right edge, left 1024 - 640 = 384; 440 high hanging
    // below ends at bottom 738, top 298; the 300×200 window at 1500,800 lands in the bottom-right
    // corner, 724,538.
    for (const auto& c : cases) {
        RECT placed = PlaceOnWorkArea(c.window, work, minimum);
        EXPECT_TRUE(SameRect(placed, c.expected))
            << c.name << ": " << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
    }
    // A work area that does not start at 0 (a task bar on the left).
    RECT placed = PlaceOnWorkArea({-50, 10, 590, 450}, {40, 0, 1024, 768}, minimum);
    // The window 640 wide at x -50 is pushed to the work area's left edge 40, so its right edge
    // becomes 680.
    EXPECT_TRUE(SameRect(placed, {40, 10, 680, 450}));
}

// Reads each item by position; separators come back with id 0 and empty text.
std::vector<std::pair<UINT, std::string>> Items(HMENU menu) {
    std::vector<std::pair<UINT, std::string>> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = "";
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        items.emplace_back(GetMenuItemID(menu, i), text);
    }
    return items;
}

// The tool's own items are appended to their group after a separator, their key shows as a tab and
// the key name, and the help entry's text uses the tool's name.
TEST(ToolMenu, TheSameCommandsInEveryToolAndTheToolsOwn) {
    const std::vector<ToolMenuItem> own = {
        {ToolMenuGroup::kEdit, 40100, "ピン留め(&P)"},
        {ToolMenuGroup::kView, 40101, "今日(&T)", VK_F5, 0},
    };
    HMENU bar = BuildToolMenuBar("フリーメモ", own);
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    const char* titles[] = {"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"};
    for (int i = 0; i < 4; ++i) {
        char text[64] = "";
        GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, titles[i]);
    }
    using Items = std::vector<std::pair<UINT, std::string>>;
    EXPECT_EQ(::Items(GetSubMenu(bar, 0)), (Items{{40001, "インポート(&I)...\tCtrl+I"},
                                                  {40002, "エクスポート(&E)...\tCtrl+E"},
                                                  {0, ""},
                                                  {40003, "閉じる(&C)\tEsc"}}));
    EXPECT_EQ(::Items(GetSubMenu(bar, 1)), (Items{{40010, "新規(&N)\tCtrl+N"},
                                                  {40011, "編集(&O)\tEnter"},
                                                  {40012, "削除(&D)\tDel"},
                                                  {0, ""},
                                                  {40013, "元に戻す(&U)\tCtrl+Z"},
                                                  {0, ""},
                                                  {40020, "検索(&F)\tCtrl+F"},
                                                  {0, ""},
                                                  {40100, "ピン留め(&P)"}}));
    EXPECT_EQ(::Items(GetSubMenu(bar, 2)), (Items{{40101, "今日(&T)\tF5"}, {0, ""}, {40030, "設定(&S)..."}}));
    EXPECT_EQ(::Items(GetSubMenu(bar, 3)),
              (Items{{40040, "フリーメモのヘルプ(&H)"}, {40041, "バージョン情報(&A)..."}}));
    DestroyMenu(bar);
}

std::vector<std::pair<int, WORD>> Keys(HACCEL table) {
    ACCEL keys[32];
    int count = CopyAcceleratorTableA(table, keys, 32);
    std::vector<std::pair<int, WORD>> out;
    // Ctrl is folded into bit 0x1000 so one WORD compares key and modifier; only the first 32
    // entries are read.
    for (int i = 0; i < count; ++i) out.emplace_back(keys[i].cmd, keys[i].key | ((keys[i].fVirt & FCONTROL) ? 0x1000 : 0));
    return out;
}

// The table for text fields drops Enter, Del and Ctrl+Z, which an edit control needs, and every
// own item whose last flag is false.
TEST(ToolMenu, TextFieldsKeepEnterDelAndCtrlZ) {
    const std::vector<ToolMenuItem> own = {
        {ToolMenuGroup::kEdit, 40100, "印(&M)", 'M', FCONTROL, false},
        {ToolMenuGroup::kView, 40101, "今日(&T)", VK_F5, 0, true},
    };
    constexpr WORD kCtrl = 0x1000;
    HACCEL all = BuildToolAccelerators(false, own);
    HACCEL fields = BuildToolAccelerators(true, own);
    using Keys = std::vector<std::pair<int, WORD>>;
    EXPECT_EQ(::Keys(all), (Keys{{40001, kCtrl | 'I'}, {40002, kCtrl | 'E'}, {40003, VK_ESCAPE},
                                 {40010, kCtrl | 'N'}, {40011, VK_RETURN}, {40012, VK_DELETE},
                                 {40013, kCtrl | 'Z'}, {40020, kCtrl | 'F'}, {40100, kCtrl | 'M'}, {40101, VK_F5}}));
    EXPECT_EQ(::Keys(fields), (Keys{{40001, kCtrl | 'I'}, {40002, kCtrl | 'E'}, {40003, VK_ESCAPE},
                                    {40010, kCtrl | 'N'}, {40020, kCtrl | 'F'}, {40101, VK_F5}}));
    DestroyAcceleratorTable(all);
    DestroyAcceleratorTable(fields);
}

// Begin starts a new search and returns its id; Add stores a hit only for the latest id, and Find
// looks a hit up by its position in that search.
TEST(SearchHitLog, RemembersTheLastSearchsHits) {
    SearchHitLog log;
    unsigned first = log.Begin();
    log.Add(first, {"a", 1});
    log.Add(first, {"b", 2});
    SearchHitTarget target;
    ASSERT_TRUE(log.Find(1, &target));
    EXPECT_EQ(target.item, "b");
    EXPECT_EQ(target.detail, 2u);
    // Only two hits were added, so position 2 is not found.
    EXPECT_FALSE(log.Find(2, &target));

    // A later search replaces them; the earlier one, still sending, adds
    // nothing any more.
    unsigned second = log.Begin();
    // first is no longer the latest search, so this hit is dropped.
    log.Add(first, {"late", 0});
    log.Add(second, {"c", 0});
    ASSERT_TRUE(log.Find(0, &target));
    EXPECT_EQ(target.item, "c");
    EXPECT_FALSE(log.Find(1, &target));

    // Worker threads add while the tool thread reads.
    unsigned third = log.Begin();
    // Writer and reader run at once so that Add and Find on separate threads are exercised
    // together.
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) log.Add(third, {std::to_string(i), static_cast<size_t>(i)});
    });
    for (int i = 0; i < 2000; ++i) log.Find(static_cast<size_t>(i % 50), &target);
    writer.join();
    // All 2000 additions belong to the latest search, so the last one sits at position 1999.
    ASSERT_TRUE(log.Find(1999, &target));
    EXPECT_EQ(target.item, "1999");
}

}  // namespace
