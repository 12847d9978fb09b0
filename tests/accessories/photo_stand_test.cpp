// The photo stand in the accessory window: where its picture control sits
// on opening, on selecting and after a new photo, and what it shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "accessories/accessory_manager.h"
#include "accessory_fixture.h"
#include "message_pump.h"
#include "resources/accessory_ids.h"

namespace {

// A 24-bit bitmap file of one colour.
void WriteBitmapFile(const std::string& path, int width, int height, COLORREF colour) {
    // Each row of 3-byte pixels is padded to a multiple of 4 bytes; width 40 gives 120, already
    // aligned, while width 5 would give 15 rounded up to 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    // At 24 bits there is no palette, so the pixels start right after the two headers.
    file.bfOffBits = sizeof file + sizeof info;
    // For the 40 x 30 bitmaps used here that is the header size plus 120 * 30 = 3600 bytes.
    file.bfSize = file.bfOffBits + stride * height;
    std::vector<unsigned char> row(stride, 0);
    // Pixels are stored blue, green, red; the padding bytes stay zero from the vector's fill.
    for (int x = 0; x < width; ++x) {
        row[x * 3] = GetBValue(colour);
        row[x * 3 + 1] = GetGValue(colour);
        row[x * 3 + 2] = GetRValue(colour);
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    // ASSERT inside a helper returns only from this helper, so the calling test continues after a
    // failed open.
    ASSERT_NE(out, nullptr);
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info, sizeof info, 1, out);
    // Every row is the same colour, so one prepared row written height times fills the image
    // whatever the row order.
    for (int y = 0; y < height; ++y) std::fwrite(row.data(), 1, row.size(), out);
    std::fclose(out);
}

// Tests use this list's size: empty means no picture control exists, one means exactly one.
std::vector<HWND> Pictures(HWND parent) { return ChildrenOfClass(parent, "KESPICT"); }

class PhotoStandTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The manager is released before pumping, so messages raised while its window is destroyed
        // are handled within this test.
        manager.reset();
        PumpMessages(0);
    }
    void Open(const char* activeAcc, const std::string& photo) {
        // Both settings are stored before the manager is built, so they are in place when
        // InitAccessories runs; the tests pass "4" to open in photo-stand mode.
        user.SetAccKey("ActiveAcc", activeAcc);
        user.SetAccKey("PhotoImage", photo.c_str());
        manager = std::make_unique<AccessoryManager>(nullptr, &user.host);
        manager->InitAccessories();
        manager->ShowAccessoryWindow();
        PumpMessages(200);
        // Inside a helper this ASSERT stops only Open, so tests check the returned state
        // themselves.
        ASSERT_NE(Hwnd(), nullptr);
    }
    HWND Hwnd() { return manager->Window().GetSafeHwnd(); }
    void Select(int id) {
        // BM_CLICK goes through the button as a user click would; the pump lets the content switch
        // finish before any check.
        SendMessageA(GetDlgItem(Hwnd(), id), BM_CLICK, 0, 0);
        PumpMessages(200);
    }
    // The one picture control and its rectangle in the window.
    HWND Picture() {
        const std::vector<HWND> pictures = Pictures(Hwnd());
        // EXPECT rather than ASSERT records a wrong count but still hands the caller the first
        // control or null.
        EXPECT_EQ(pictures.size(), 1u);
        return pictures.empty() ? nullptr : pictures[0];
    }
    void ExpectPictureAt(const RECT& expected, const char* when) {
        HWND picture = Picture();
        ASSERT_NE(picture, nullptr) << when;
        const RECT rect = ChildRect(Hwnd(), picture);
        // On failure the actual rectangle is printed, since EqualRect alone reports only true or
        // false.
        EXPECT_TRUE(EqualRect(&rect, &expected)) << when << ": (" << rect.left << ", " << rect.top << ", "
                                                 << rect.right << ", " << rect.bottom << ")";
        char name[32] = "";
        GetWindowTextA(picture, name, sizeof name);
        EXPECT_STREQ(name, "PhotoStand") << when;
    }
    COLORREF CentrePixel() {
        HWND picture = Picture();
        RECT client{};
        GetClientRect(picture, &client);
        HDC dc = GetDC(picture);
        // Reads the screen pixel at the client centre through the control's own DC, so it sees
        // what the control actually painted.
        const COLORREF pixel = GetPixel(dc, client.right / 2, client.bottom / 2);
        ReleaseDC(picture, dc);
        return pixel;
    }

    UserData user;
    std::unique_ptr<AccessoryManager> manager;
};

TEST_F(PhotoStandTest, RectanglesOnOpeningSelectingAndReplacing) {
    const std::string red = user.data / "red.bmp";
    const std::string blue = user.data / "blue.bmp";
    WriteBitmapFile(red, 40, 30, RGB(255, 0, 0));
    WriteBitmapFile(blue, 40, 30, RGB(0, 0, 255));

    Open("4", red);
    // Opening places the control 3 pixels inside the rectangle that selecting uses (3, 39, 219,
    // 313 against 0, 36, 222, 316).
    ExpectPictureAt(RECT{3, 39, 219, 313}, "opened in photo-stand mode");
    EXPECT_EQ(CentrePixel(), RGB(255, 0, 0));

    Select(IDC_ACC_CALCULATOR);
    EXPECT_TRUE(Pictures(Hwnd()).empty());
    Select(IDC_ACC_PHOTO_STAND);
    ExpectPictureAt(RECT{0, 36, 222, 316}, "selected");

    // Selecting it again builds a new control.
    HWND before = Picture();
    Select(IDC_ACC_PHOTO_STAND);
    HWND after = Picture();
    // A destroyed window's handle may be reused, so an equal handle also passes if the old window
    // no longer exists.
    EXPECT_TRUE(after != before || !IsWindow(before));
    ExpectPictureAt(RECT{0, 36, 222, 316}, "selected again");

    // A new photo from the settings replaces the picture at once, over the
    // whole content area.
    Select(IDC_ACC_CALCULATOR);
    Select(IDC_ACC_PHOTO_STAND);
    manager->Window().SetPhotoFile(blue.c_str());
    PumpMessages(200);
    ExpectPictureAt(RECT{0, 36, 222, 316}, "replaced");
    EXPECT_EQ(CentrePixel(), RGB(0, 0, 255));

    // A new photo while another content is shown builds nothing.
    Select(IDC_ACC_ANALOG_CLOCK);
    manager->Window().SetPhotoFile(red.c_str());
    // Checked without pumping, so a control created right away by SetPhotoFile would be caught.
    EXPECT_TRUE(Pictures(Hwnd()).empty());
}

TEST_F(PhotoStandTest, MissingOrEmptyFileStillGetsItsControl) {
    // Covers both a path to no file and an empty path.
    for (const std::string& photo : {user.data / "missing.bmp", std::string()}) {
        Open("4", photo);
        ExpectPictureAt(RECT{3, 39, 219, 313}, photo.c_str());
        // The control shows its own notice, on its own face, not a picture.
        EXPECT_NE(CentrePixel(), RGB(255, 0, 0));
        // Each round destroys its window before the next Open, so Picture sees only one control.
        manager.reset();
        PumpMessages(0);
    }
}

TEST_F(PhotoStandTest, ClosingTheWindowRemovesTheControl) {
    const std::string red = user.data / "red.bmp";
    WriteBitmapFile(red, 40, 30, RGB(255, 0, 0));
    Open("4", red);
    HWND picture = Picture();
    ASSERT_NE(picture, nullptr);
    // Closing through WM_CLOSE keeps the manager; showing its window again must rebuild the
    // control at the opening rectangle with the same photo.
    SendMessageA(Hwnd(), WM_CLOSE, 0, 0);
    PumpMessages(50);
    EXPECT_FALSE(IsWindow(picture));
    manager->ShowAccessoryWindow();
    PumpMessages(200);
    ExpectPictureAt(RECT{3, 39, 219, 313}, "reopened");
    EXPECT_EQ(CentrePixel(), RGB(255, 0, 0));
}

}  // namespace
