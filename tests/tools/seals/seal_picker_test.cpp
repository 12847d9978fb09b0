// The seal picker of sealtest.dll, run modally as the program and the
// schedule run it, driven by a thread as a user drives it: every seal shown
// with its picture and name, a click, the keys, cancel, and the owner it is
// shown over, also from two threads at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host/tool_contract.h"
#include "memory_host.h"
#include "message_pump.h"
#include "scratch_folder.h"
#include "schedule/seals/seal_picker.h"
#include "schedule/seals/seal_table.h"
#include "seal_picker_driver.h"
#include "test_tool_files.h"
#include "tool_window_reader.h"

namespace {

constexpr uint32_t kChosenFill = 0xD4E6FF;
constexpr uint32_t kWhite = 0xFFFFFF;

int SealIndex(int number) {
    for (size_t i = 0; i < Seals().size(); ++i)
        if (Seals()[i].number == number) return static_cast<int>(i);
    return -1;
}

class SealPickerTest : public testing::Test {
protected:
    void SetUp() override {
        library_ = LoadLibraryA(BuiltOutputPath("sealtest.dll").c_str());
        ASSERT_NE(library_, nullptr);
        auto factory = reinterpret_cast<ToolFactory>(reinterpret_cast<void*>(GetProcAddress(library_, kToolFactoryName)));
        ASSERT_NE(factory, nullptr);
        tool_ = factory(host_.Parent(), host_.Object());
        ASSERT_NE(tool_, nullptr);
        dialog_ = reinterpret_cast<void*>(QueryTool(tool_, 0, kQuerySealDialog));
        ASSERT_NE(dialog_, nullptr);
        owner_ = MakeOwner();
    }
    void TearDown() override {
        if (owner_) DestroyWindow(owner_);
        if (tool_) DeleteToolObject(tool_);
        if (library_) FreeLibrary(library_);
    }
    // A visible, active window of the calling thread, as the search window
    // is when its button is clicked.
    static HWND MakeOwner() {
        HWND window = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE | WS_CAPTION, 200, 150, 300, 200,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(window);
        SetActiveWindow(window);
        PumpMessages(50);
        return window;
    }
    // The program's modal run through the dialog object's table.
    int32_t Run() { return static_cast<int32_t>(RunSealDialog(dialog_)); }
    // The picture of a seal as the library holds it.
    std::vector<uint32_t> LargePicture(const SealInfo& seal) {
        auto bitmap = static_cast<HBITMAP>(
            LoadImageA(library_, MAKEINTRESOURCEA(seal.largePicture), IMAGE_BITMAP, 0, 0, 0));
        std::vector<uint32_t> pixels = BitmapPixels(bitmap, kSealLargePictureSize, kSealLargePictureSize);
        DeleteObject(bitmap);
        return pixels;
    }

    ScratchFolder data_{"sealpicker"};
    MemoryHost host_{data_.Path()};
    HMODULE library_ = nullptr;
    ToolObject* tool_ = nullptr;
    void* dialog_ = nullptr;
    HWND owner_ = nullptr;
};

TEST_F(SealPickerTest, ShowsEverySealWithPictureAndNameOverItsOwner) {
    SealPickerDriver driver([](HWND grid) {
        SaveScreenshot(GetParent(grid), "seal_picker.bmp");  // to look at
        PressKey(grid, VK_ESCAPE);
    });
    EXPECT_EQ(Run(), static_cast<int32_t>(kSealDialogCancelled));
    ASSERT_TRUE(driver.Wait());
    EXPECT_EQ(driver.Owner(), owner_) << "owned by the window the user clicked in";

    const GridPicture& shown = driver.Picture();
    ASSERT_GE(shown.width, kSealGridColumns * kSealCellWidth);
    for (size_t index = 0; index < Seals().size(); ++index) {
        const SealInfo& seal = Seals()[index];
        SCOPED_TRACE(seal.Name());
        POINT cell = CellOrigin(static_cast<int>(index));
        // The first seal is chosen at first: its cell is filled.
        EXPECT_EQ(shown.At(cell.x + 4, cell.y + 4), index == 0 ? kChosenFill : kWhite);
        // The picture, with the cell's colour where the seal is white outside.
        POINT origin = PictureOrigin(static_cast<int>(index));
        std::vector<uint32_t> expected = LargePicture(seal);
        int wrong = 0;
        for (int y = 0; y < kSealLargePictureSize; ++y)
            for (int x = 0; x < kSealLargePictureSize; ++x) {
                uint32_t want = expected[static_cast<size_t>(y * kSealLargePictureSize + x)];
                if (want == kWhite) want = index == 0 ? kChosenFill : kWhite;
                if (shown.At(origin.x + x, origin.y + y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        // The name under it: dark text pixels.
        int dark = 0;
        for (int y = origin.y + kSealLargePictureSize + 2; y < cell.y + kSealCellHeight - 2; ++y)
            for (int x = cell.x + 2; x < cell.x + kSealCellWidth - 2; ++x)
                if ((shown.At(x, y) & 0xFF) < 0x80) ++dark;
        EXPECT_GT(dark, 15) << "name drawn";
    }
}

struct ClickCase {
    const char* name;
    int number;
};

class SealPickerClickTest : public SealPickerTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(SealPickerClickTest, AClickChoosesTheSealUnderTheMouse) {
    int index = SealIndex(GetParam().number);
    ASSERT_GE(index, 0);
    SealPickerDriver driver([index](HWND grid) { ClickSeal(grid, index); });
    EXPECT_EQ(Run(), GetParam().number);
    EXPECT_TRUE(driver.Wait());
}

const ClickCase kClickCases[] = {{"FirstSeal", 1001}, {"MiddleOfTheGrid", 1015}, {"LastSeal", 1030}};
INSTANTIATE_TEST_SUITE_P(Seal, SealPickerClickTest, testing::ValuesIn(kClickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(SealPickerTest, APressReleasedOverAnotherSealChoosesNothing) {
    SealPickerDriver driver([](HWND grid) {
        POINT down = PictureOrigin(0);
        POINT up = PictureOrigin(3);
        PostMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x + 10, down.y + 10));
        PostMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(up.x + 10, up.y + 10));
        Sleep(300);
        PressKey(grid, VK_ESCAPE);
    });
    EXPECT_EQ(Run(), static_cast<int32_t>(kSealDialogCancelled));
    EXPECT_TRUE(driver.Wait());
}

struct KeyCase {
    const char* name;
    int current;  // the seal chosen when it opens (0: the first)
    std::vector<UINT> keys;
    int result;
};

class SealPickerKeyTest : public SealPickerTest, public testing::WithParamInterface<KeyCase> {};

// The schedule's own dialogs run the picker with their window as owner and
// the event's seal chosen; this program's resources hold the seals too.
TEST_P(SealPickerKeyTest, KeysMoveAndTakeTheChoice) {
    const KeyCase& c = GetParam();
    SealPicker picker(GetModuleHandleA(nullptr));
    SealPickerDriver driver([&c](HWND grid) {
        for (UINT key : c.keys) PressKey(grid, key);
    });
    EXPECT_EQ(static_cast<int32_t>(picker.Choose(owner_, c.current)), c.result);
    EXPECT_TRUE(driver.Wait());
    EXPECT_EQ(driver.Owner(), owner_);
}

const KeyCase kKeyCases[] = {
    {"EnterTakesTheFirst", 0, {VK_RETURN}, 1001},
    {"RightRightDownEnter", 0, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 1009},
    {"SpaceTakesToo", 0, {VK_RIGHT, VK_SPACE}, 1002},
    {"LeftStopsAtTheFirst", 0, {VK_LEFT, VK_UP, VK_RETURN}, 1001},
    {"DownStopsAtTheLastRow", 0, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 1025},
    {"EndThenRightStaysLast", 0, {VK_END, VK_RIGHT, VK_RETURN}, 1030},
    {"CurrentSealChosenFirst", 1016, {VK_RETURN}, 1016},
    {"HomeFromTheCurrent", 1016, {VK_LEFT, VK_HOME, VK_RIGHT, VK_RETURN}, 1002},
    {"EscapeCancels", 1016, {VK_RIGHT, VK_ESCAPE}, 2},
    {"UnknownCurrentStartsAtTheFirst", 4711, {VK_RETURN}, 1001},
};
INSTANTIATE_TEST_SUITE_P(Seal, SealPickerKeyTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The search window runs the picker on the program's thread while the
// schedule's event editor may run it on the tool's: each picker belongs to
// its own thread's window and gives its own answer.
struct OtherThreadRun {
    SealPicker* picker;
    HANDLE ownerReady;
    HWND owner = nullptr;
    int32_t result = 0;
};

DWORD WINAPI RunOnOtherThread(void* argument) {
    auto& run = *static_cast<OtherThreadRun*>(argument);
    run.owner = CreateWindowExA(0, "STATIC", "editor", WS_POPUP | WS_VISIBLE | WS_CAPTION, 500, 300, 300, 200,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SetEvent(run.ownerReady);
    run.result = static_cast<int32_t>(run.picker->Choose(run.owner, 1020));
    DestroyWindow(run.owner);
    return 0;
}

TEST_F(SealPickerTest, TwoThreadsRunTheirOwnPickersAtOnce) {
    SealPicker picker(GetModuleHandleA(nullptr));
    OtherThreadRun other{&picker, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE thread = CreateThread(nullptr, 0, &RunOnOtherThread, &other, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(other.ownerReady, 5000), WAIT_OBJECT_0);
    SealPickerDriver editorSide([](HWND grid) { PressKey(grid, VK_RETURN); }, other.owner);
    SealPickerDriver programSide([](HWND grid) { ClickSeal(grid, 4); }, owner_);
    EXPECT_EQ(Run(), 1005);
    EXPECT_TRUE(programSide.Wait());
    EXPECT_TRUE(editorSide.Wait());
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(other.result, 1020);
    CloseHandle(thread);
    CloseHandle(other.ownerReady);
}

}  // namespace
