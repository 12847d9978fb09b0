// The seal button: the refusal for another category, a chosen seal checked,
// numbered and pictured from the schedule tool's library, and every way the
// choice can come to nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_pump.h"
#include "search_fixture.h"
#include "window_finder.h"

namespace {

// Expected text of the refusal box, compared whole, line break included.
const char kOnlyForSchedule[] = "検索カテゴリが、「Schedule」の時しか\n使用できない機能です。";
// The test tool's seal pictures are plain colours.
const COLORREF kSeal301 = RGB(0xC0, 0x20, 0x20);
const COLORREF kSeal302 = RGB(0x20, 0xA0, 0x40);

class SealSelectionTest : public SearchFixture {
protected:
    // The handle the static control holds; comparing handles shows whether the window replaced its
    // bitmap, not what is painted.
    HBITMAP Picture() const {
        return reinterpret_cast<HBITMAP>(SendMessageA(Item(IDC_SEARCH_SEAL_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
    // The colour the picture control shows at its centre.
    COLORREF ShownColour() const {
        HWND picture = Item(IDC_SEARCH_SEAL_PICTURE);
        // Repaints synchronously, so the pixel read next reflects the current bitmap rather than
        // an earlier paint.
        RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT area{};
        GetClientRect(picture, &area);
        HDC dc = GetDC(picture);
        // One centre pixel is enough because the test seal pictures are single colours.
        COLORREF colour = GetPixel(dc, area.right / 2, area.bottom / 2);
        ReleaseDC(picture, dc);
        return colour;
    }
};

TEST_F(SealSelectionTest, AnotherCategoryIsRefusedAndNothingChanges) {
    ASSERT_NE(LoadTool("memo.dll", {"ToolId=20"}), nullptr);
    ASSERT_NE(LoadTool("schedule.dll", {"ToolId=17", "SearchCapability=2", "SealResult=301"}), nullptr);
    // The memo tool is in the first slot, so it is the selected category when the seal button is
    // clicked.
    Slots({"20", "17"});
    ASSERT_NE(OpenWindow(), nullptr);
    ASSERT_TRUE(Enabled(IDC_SEARCH_SEAL_BUTTON)) << "the schedule tool's capability enables it for every category";
    HBITMAP before = Picture();

    // Created before the click: BM_CLICK is sent, so the box's modal loop runs inside Click and
    // must be answered from there.
    MessageBoxAnswerer answer(IDOK);
    Click(IDC_SEARCH_SEAL_BUTTON);
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(answer.Text(), kOnlyForSchedule);
    EXPECT_EQ(answer.Caption(), "Almanook");
    // No seal-dialog line means the schedule tool was never asked for a seal.
    EXPECT_FALSE(HasLogLine("schedule.dll", "seal-dialog"));
    EXPECT_EQ(window_.Target(), SearchWindow::kKeyword);
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "0");
    EXPECT_EQ(Picture(), before);
}

TEST_F(SealSelectionTest, ChosenSealIsCheckedNumberedPicturedAndSearched) {
    // SealResults gives the tool's answers to successive seal choices: 301 on the first click, 302
    // on the second.
    ASSERT_NE(LoadTool("schedule.dll", {"ToolId=17", "SearchCapability=2", "SealResults=301|302"}), nullptr);
    Slots({"17"});
    ASSERT_NE(OpenWindow(), nullptr);
    SetText(IDC_SEARCH_KEYWORD, "keyword");
    ASSERT_TRUE(Checked(IDC_SEARCH_BY_KEYWORD));

    Click(IDC_SEARCH_SEAL_BUTTON);
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_SEAL));
    EXPECT_FALSE(Checked(IDC_SEARCH_BY_KEYWORD));
    EXPECT_EQ(window_.Target(), SearchWindow::kSeal);
    EXPECT_EQ(window_.SealNumber(), 301u);
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "301");
    HBITMAP first = Picture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ShownColour(), kSeal301);

    // A second seal replaces number and picture; the first picture is freed.
    Click(IDC_SEARCH_SEAL_BUTTON);
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "302");
    EXPECT_EQ(ShownColour(), kSeal302);
    HBITMAP second = Picture();
    EXPECT_NE(second, first);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(first), 0u) << "the previous seal bitmap is deleted";
    EXPECT_EQ(Text(IDC_SEARCH_KEYWORD), "keyword");

    Click(IDC_SEARCH_RUN);
    ASSERT_TRUE(WaitUntilIdle());
    // A seal search sends target 2 with the seal number as its key text.
    std::string job = WaitForLogLine("schedule.dll", "job ");
    EXPECT_NE(job.find(" target=2 "), std::string::npos) << job;
    EXPECT_NE(job.find(" key=[302]"), std::string::npos) << job;

    window_.DestroyWindow();
    EXPECT_EQ(GetObjectType(second), 0u) << "the seal bitmap goes with the window";
}

TEST_F(SealSelectionTest, SealNumberTakesTheLowSixteenBitsAsPicture) {
    // 65837 = 0x1012D: the picture is bitmap 301, the number stays whole.
    ASSERT_NE(LoadTool("schedule.dll", {"ToolId=17", "SearchCapability=2", "SealResult=65837"}), nullptr);
    Slots({"17"});
    ASSERT_NE(OpenWindow(), nullptr);
    Click(IDC_SEARCH_SEAL_BUTTON);
    // 65837 - 65536 = 301, so the colour shown is seal 301's while the field keeps 65837.
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "65837");
    EXPECT_EQ(ShownColour(), kSeal301);
}

struct NothingCase {
    const char* name;
    std::vector<std::string> schedule;
    bool unloadSchedule;  // the schedule tool goes after the window opened
};

// Reuses SealSelectionTest's fixture and Picture, with one NothingCase per instance.
class SealComesToNothingTest : public SealSelectionTest, public testing::WithParamInterface<NothingCase> {};

TEST_P(SealComesToNothingTest, NothingChangesAndNoMessageShows) {
    const NothingCase& c = GetParam();
    // Kept so the ScheduleToolGone case can register the tool again after removing it.
    ToolObject* schedule = LoadTool("schedule.dll", c.schedule);
    ASSERT_NE(schedule, nullptr);
    Slots({"17"});
    ASSERT_NE(OpenWindow(), nullptr);
    if (c.unloadSchedule) {
        // Unregisters tool 17 only after the window has opened; the library stays loaded.
        ASSERT_GE(host_.Registry().Remove(17), 0);
    }
    HBITMAP before = Picture();

    // Waits at most 1000 ms; a false Wait means no box appeared.
    MessageBoxAnswerer answer(IDOK, 1000);
    Click(IDC_SEARCH_SEAL_BUTTON);
    // Streams the box text so a failure shows which message appeared.
    EXPECT_FALSE(answer.Wait()) << answer.Text();
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_KEYWORD));
    EXPECT_EQ(window_.Target(), SearchWindow::kKeyword);
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "0");
    EXPECT_EQ(Picture(), before);
    if (c.unloadSchedule) {
        EXPECT_FALSE(HasLogLine("schedule.dll", "seal-dialog"));
        // Give it back to the fixture, which unloads what is registered.
        host_.Registry().Register(GetModuleHandleA((plugins_ / "schedule.dll").c_str()), schedule);
    }
}

// The SealResult values are what the test tool returns from its seal choice; NoSealDialog gives
// none, and ScheduleToolGone configures a valid seal that must never be reached.
const NothingCase kNothingCases[] = {
    {"Cancelled", {"ToolId=17", "SearchCapability=2", "SealResult=2"}, false},
    {"ModalRunFailed", {"ToolId=17", "SearchCapability=2", "SealResult=-1"}, false},
    {"NoSealDialog", {"ToolId=17", "SearchCapability=2"}, false},
    {"ScheduleToolGone", {"ToolId=17", "SearchCapability=2", "SealResult=301"}, true},
};
// Names each instance after its case, e.g.
// Seal/SealComesToNothingTest.NothingChangesAndNoMessageShows/Cancelled, so the names must stay
// unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Seal, SealComesToNothingTest, testing::ValuesIn(kNothingCases),
                         [](const testing::TestParamInfo<NothingCase>& info) { return std::string(info.param.name); });

}  // namespace
