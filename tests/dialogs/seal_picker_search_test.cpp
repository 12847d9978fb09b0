// The search window's seal selection against the seals as the schedule's
// library carries them (sealtest.dll, loaded as schedule.dll): シール選択
// opens the tool's picker over the search window, a click on a seal checks
// the seal search, keeps the number and shows the seal's own picture from
// the library, and the search sends the number as its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tool_library.h"
#include "message_pump.h"
#include "schedule/seals/seal_table.h"
#include "seal_picker_driver.h"
#include "search_fixture.h"
#include "test_tool_files.h"
#include "tool_window_reader.h"

namespace {

class SealSearchTest : public SearchFixture {
protected:
    // The seal library as the schedule tool (ToolId 17), registered.
    ToolObject* LoadSchedule() {
        std::string target = plugins_ / "schedule.dll";
        if (!CopyFileA(BuiltOutputPath("sealtest.dll").c_str(), target.c_str(), FALSE)) return nullptr;
        HMODULE library = LoadToolLibrary(AnsiString((plugins_.Path() + "\\").c_str()), AnsiString("schedule.dll"));
        if (!library) return nullptr;
        ToolObject* tool = CreateToolFromLibrary(library, &launcher_, host_.Contract());
        if (!tool || host_.Registry().Register(library, tool) < 0) {
            if (tool) ShutDownTool(tool);
            FreeLibrary(library);
            return nullptr;
        }
        library_ = library;
        return tool;
    }
    std::vector<uint32_t> SmallPicture(int number) const {
        auto bitmap = static_cast<HBITMAP>(LoadImageA(library_, MAKEINTRESOURCEA(number), IMAGE_BITMAP, 0, 0, 0));
        std::vector<uint32_t> pixels = BitmapPixels(bitmap, kSealPictureSize, kSealPictureSize);
        DeleteObject(bitmap);
        return pixels;
    }
    // The 16 x 16 square at the centre of the picture control, as the
    // screen shows it.
    std::vector<uint32_t> ShownPicture() const {
        HWND picture = Item(IDC_SEARCH_SEAL_PICTURE);
        RedrawWindow(picture, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT area{};
        GetClientRect(picture, &area);
        int left = (area.right - kSealPictureSize) / 2;
        int top = (area.bottom - kSealPictureSize) / 2;
        HDC source = GetDC(picture);
        HDC copy = CreateCompatibleDC(source);
        HBITMAP bitmap = CreateCompatibleBitmap(source, kSealPictureSize, kSealPictureSize);
        HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, kSealPictureSize, kSealPictureSize, source, left, top, SRCCOPY);
        SelectObject(copy, old);
        std::vector<uint32_t> pixels = BitmapPixels(bitmap, kSealPictureSize, kSealPictureSize);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(picture, source);
        return pixels;
    }
    // Chooses the seal of that index in the picker the seal button opens.
    bool ChooseSeal(int index) {
        SealPickerDriver driver([index](HWND grid) { ClickSeal(grid, index); }, hwnd_);
        Click(IDC_SEARCH_SEAL_BUTTON);
        return driver.Wait() && driver.Owner() == hwnd_;
    }

    HMODULE library_ = nullptr;
};

TEST_F(SealSearchTest, ChosenSealIsCheckedPicturedFromTheLibraryAndSearchedByNumber) {
    ASSERT_NE(LoadSchedule(), nullptr);
    Slots({"17"});
    ASSERT_NE(OpenWindow(), nullptr);
    ASSERT_TRUE(Enabled(IDC_SEARCH_SEAL_BUTTON)) << "the schedule offers seal search";
    SetText(IDC_SEARCH_KEYWORD, "keyword");
    ASSERT_TRUE(Checked(IDC_SEARCH_BY_KEYWORD));

    ASSERT_TRUE(ChooseSeal(2)) << "the picker opens over the search window and closes on the click";
    const SealInfo& travel = Seals()[2];
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_SEAL));
    EXPECT_FALSE(Checked(IDC_SEARCH_BY_KEYWORD));
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), std::to_string(travel.number));
    EXPECT_EQ(ShownPicture(), SmallPicture(travel.number)) << "the seal's 16 x 16 picture from the library";
    SaveScreenshot(hwnd_, "search_window_seal.bmp");  // to look at

    // Another seal replaces number and picture; the keyword stays.
    const SealInfo& dentist = Seals()[14];
    ASSERT_TRUE(ChooseSeal(14));
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), std::to_string(dentist.number));
    EXPECT_EQ(ShownPicture(), SmallPicture(dentist.number));
    EXPECT_EQ(Text(IDC_SEARCH_KEYWORD), "keyword");

    Click(IDC_SEARCH_RUN);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Hits(), std::vector<std::string>{"target=2 key=[" + std::to_string(dentist.number) + "]"});
}

TEST_F(SealSearchTest, CancelledPickerChangesNothing) {
    ASSERT_NE(LoadSchedule(), nullptr);
    Slots({"17"});
    ASSERT_NE(OpenWindow(), nullptr);
    HBITMAP before = reinterpret_cast<HBITMAP>(
        SendMessageA(Item(IDC_SEARCH_SEAL_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
    SealPickerDriver driver([](HWND grid) { PressKey(grid, VK_ESCAPE); }, hwnd_);
    Click(IDC_SEARCH_SEAL_BUTTON);
    ASSERT_TRUE(driver.Wait());
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_KEYWORD));
    EXPECT_EQ(Text(IDC_SEARCH_SEAL_NUMBER), "0");
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(Item(IDC_SEARCH_SEAL_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0)),
              before);
}

}  // namespace
