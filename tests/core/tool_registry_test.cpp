/*
 * Checks the window stack, which orders tool ids with the last activated first, and the tool
 * registry, which pairs a library handle with a tool object for up to five tools. The stack tests
 * show that positions wrap on their low 16 bits, that a present id moves rather than doubles, and
 * that a lock freezes every change. The registry tests show the counts returned by Register and
 * Remove, and how a tool's name becomes its settings section.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fake_tool.h"
#include "host/tool_registry.h"
#include "host/window_stack.h"

namespace {
// n = 1 gives 0x10000 and n = 2 gives 0x20000. n = 0 would give null, which Register refuses, so
// callers start at 1.
HMODULE FakeLibrary(int n) { return reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x10000 * n)); }

// Positions with no entry read as -1.
std::vector<ToolId> Front5(const WindowStack& stack) {
    std::vector<ToolId> ids;
    for (uint32_t position = 0; position < 5; ++position) ids.push_back(stack.At(position));
    return ids;
}
}  // namespace

TEST(WindowStack, LastActivatedFirst) {
    WindowStack stack;
    stack.MoveToFront(17);
    stack.MoveToFront(20);
    EXPECT_EQ(Front5(stack), (std::vector<ToolId>{20, 17, -1, -1, -1}));
    EXPECT_EQ(stack.At(65536), 20);  // only the low 16 bits count
    EXPECT_EQ(stack.At(65537), 17);
    stack.MoveToFront(17);  // present: moves, not doubled
    EXPECT_EQ(Front5(stack), (std::vector<ToolId>{17, 20, -1, -1, -1}));
    stack.Remove(17);
    stack.Remove(99);
    EXPECT_EQ(Front5(stack), (std::vector<ToolId>{20, -1, -1, -1, -1}));
}

TEST(WindowStack, LockedStackDoesNotChange) {
    WindowStack stack;
    stack.MoveToFront(17);
    stack.MoveToFront(20);
    stack.SetLocked(true);
    stack.MoveToFront(17);
    stack.MoveToFront(33);
    stack.Remove(20);
    stack.Clear();
    EXPECT_EQ(Front5(stack), (std::vector<ToolId>{20, 17, -1, -1, -1}));
    stack.SetLocked(false);
    stack.Clear();
    EXPECT_EQ(stack.At(0), -1);
}

TEST(ToolRegistry, RegisterFindRemove) {
    ToolRegistry registry;
    FakeTool a(20, "Memo"), b(17, "Schedule"), c(20, "Other");
    // Register returns -1 for a null library or a null object, and otherwise the count after
    // adding: 1, 2, 3. Remove(20) drops only the first entry with that id and returns the 2
    // entries left.
    EXPECT_EQ(registry.Register(nullptr, a.Object()), -1);
    EXPECT_EQ(registry.Register(FakeLibrary(1), nullptr), -1);
    EXPECT_EQ(registry.Register(FakeLibrary(1), a.Object()), 1);
    EXPECT_EQ(registry.Register(FakeLibrary(2), b.Object()), 2);
    EXPECT_EQ(registry.Register(FakeLibrary(3), c.Object()), 3);
    EXPECT_EQ(registry.FindTool(20), a.Object());  // the first entry with the ToolId
    EXPECT_EQ(registry.FindLibrary(17), FakeLibrary(2));
    EXPECT_EQ(registry.FindTool(5), nullptr);
    EXPECT_EQ(registry.FindLibrary(5), nullptr);
    EXPECT_EQ(registry.Remove(20), 2);
    EXPECT_EQ(registry.FindTool(20), c.Object());
    EXPECT_EQ(registry.Remove(99), -1);
    EXPECT_EQ(registry.Count(), 2);
}

TEST(ToolRegistry, HoldsAtMostFiveTools) {
    ToolRegistry registry;
    std::vector<std::unique_ptr<FakeTool>> tools;
    for (int i = 0; i < 6; ++i) tools.push_back(std::make_unique<FakeTool>(30 + i, "T"));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(registry.Register(FakeLibrary(i + 1), tools[i]->Object()), i + 1);
    EXPECT_EQ(registry.Register(FakeLibrary(6), tools[5]->Object()), -1);
    EXPECT_EQ(registry.Count(), 5);
}

TEST(ToolRegistry, SectionNameIsTheToolsName) {
    ToolRegistry registry;
    FakeTool named(20, "メモ帳"), unnamed(21, nullptr);
    registry.Register(FakeLibrary(1), named.Object());
    registry.Register(FakeLibrary(2), unnamed.Object());
    AnsiString section("untouched");
    EXPECT_TRUE(registry.SectionName(20, &section));
    EXPECT_STREQ(section.c_str(), "メモ帳");
    section = "untouched";
    EXPECT_FALSE(registry.SectionName(21, &section));  // a null name gets no section
    // Both failures leave section as it was.
    EXPECT_FALSE(registry.SectionName(22, &section));
    EXPECT_STREQ(section.c_str(), "untouched");
}
