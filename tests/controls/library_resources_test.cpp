// The library's own cursor and check-box bitmaps, found through its module
// name as the controls find them.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "top_down_bitmap.h"

namespace {

HMODULE Library() {
    return GetModuleHandleA("KestroCtrl.dll");
}

// Top-down pixels of a bitmap, as COLORREF values.
std::vector<COLORREF> ReadPixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = TopDown32BitInfo(width, height);
    std::vector<DWORD> raw(width * height);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, height, raw.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    std::vector<COLORREF> pixels;
    for (DWORD p : raw) pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return pixels;
}

TEST(LibraryResources, HandCursorIsMonochromeWithItsHotspotOnTheFingertip) {
    ASSERT_NE(Library(), nullptr);
    HCURSOR hand = LoadCursorA(Library(), MAKEINTRESOURCEA(104));
    ASSERT_NE(hand, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 1u);
    EXPECT_EQ(info.yHotspot, 1u);
    EXPECT_EQ(info.hbmColor, nullptr) << "a monochrome cursor has only the mask pair";
    BITMAP mask = {};
    ASSERT_TRUE(GetObjectA(info.hbmMask, sizeof(mask), &mask));
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64);

    // Upper half: AND mask, black (0) where the hand is. Lower half: XOR.
    std::vector<COLORREF> bits = ReadPixels(info.hbmMask, 32, 64);
    auto opaque = [&](int x, int y) { return bits[y * 32 + x] == RGB(0, 0, 0); };
    EXPECT_TRUE(opaque(1, 1)) << "the hotspot lies on the hand";
    EXPECT_FALSE(opaque(31, 31));
    int handPixels = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) handPixels += opaque(x, y);
    }
    EXPECT_GT(handPixels, 150);
    DeleteObject(info.hbmMask);
}

struct CheckBitmapCase {
    int id;
    bool checked;
};

TEST(LibraryResources, CheckBoxBitmapsCarryPictureAndMask) {
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    for (const CheckBitmapCase c : {CheckBitmapCase{129, true}, CheckBitmapCase{130, false}}) {
        SCOPED_TRACE(c.id);
        auto bitmap = static_cast<HBITMAP>(
            LoadImageA(Library(), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr);
        DIBSECTION section = {};
        ASSERT_EQ(GetObjectA(bitmap, sizeof(section), &section), int(sizeof(section)));
        EXPECT_EQ(section.dsBm.bmWidth, 64);
        EXPECT_EQ(section.dsBm.bmHeight, 32);
        EXPECT_EQ(section.dsBm.bmBitsPixel, 8);

        std::vector<COLORREF> pixels = ReadPixels(bitmap, 64, 32);
        auto at = [&](int x, int y) { return pixels[y * 64 + x]; };
        int red = 0, pictureMaskMismatch = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                COLORREF p = at(x, y);
                if (GetRValue(p) > 150 && GetGValue(p) < 80 && GetBValue(p) < 80) ++red;
                // Wherever the picture is not black, the mask is black.
                if (p != black && at(x + 32, y) != black) ++pictureMaskMismatch;
                EXPECT_TRUE(at(x + 32, y) == black || at(x + 32, y) == white);
            }
        }
        EXPECT_EQ(pictureMaskMismatch, 0);
        EXPECT_EQ(at(1, 1), black);            // the picture lies on black
        EXPECT_EQ(at(33, 1), white);           // and the mask is white there
        EXPECT_EQ(at(16, 4), black);           // the box's black frame
        EXPECT_EQ(at(48, 4), black);           // is part of the picture
        EXPECT_EQ(at(20, 24), white);          // the white box
        EXPECT_EQ(at(52, 24), black);
        if (c.checked) {
            EXPECT_GT(red, 20) << "a red check mark";
        } else {
            EXPECT_EQ(red, 0) << "an empty box";
        }
        DeleteObject(bitmap);
    }
}

}  // namespace
