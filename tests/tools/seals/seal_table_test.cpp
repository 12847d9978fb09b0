// The seal table: numbers usable as the search window's seal (unique, a
// bitmap id, never the picker's "cancelled"), the names a diary user looks
// for, and every picture in the libraries that carry the seals at its size,
// white outside and drawn apart from the others.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "almanook_sdk/text_codec.h"
#include "host/tool_contract.h"
#include "schedule/seals/seal_table.h"
#include "test_tool_files.h"

namespace {

// Same conversion as in the storage test: the bytes of a u8 literal as a std::string.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(SealTableTest, NumbersAndPictureIdsAreUsableResourceIds) {
    // At least as many seals as the 24 names the next test looks up.
    ASSERT_GE(Seals().size(), 24u);
    // One set holds both the seal numbers and the large picture ids, because both are bitmap
    // resource ids in one library. A seal number equal to another seal's picture id also fails.
    std::set<int> ids;
    for (const SealInfo& seal : Seals()) {
        SCOPED_TRACE(seal.number);
        EXPECT_NE(seal.number, kSealDialogCancelled) << "the picker's cancel must not be a seal";
        EXPECT_GT(seal.number, 0);
        EXPECT_TRUE(ids.insert(seal.number).second) << "number used twice";
        EXPECT_TRUE(ids.insert(seal.largePicture).second) << "large picture id used twice";
        // Both lookups must return pointers into Seals() itself. Comparing addresses also proves
        // each name finds only its own seal.
        EXPECT_EQ(FindSeal(seal.number), &seal);
        EXPECT_EQ(FindSealByName(seal.Name()), &seal) << "name used twice";
        bool lossless = false;
        // Utf8ToAnsi reports through lossless whether every character survived the conversion.
        Utf8ToAnsi(seal.Name(), &lossless);
        EXPECT_TRUE(lossless && !seal.Name().empty()) << "the picker shows the name in code page 932";
    }
    EXPECT_EQ(FindSeal(0), nullptr);
    // FindSeal accepts only seal numbers. A picture id fails, and so does a number with high bits
    // added, so the lookup does not cut numbers down to 16 bits.
    EXPECT_EQ(FindSeal(Seals()[0].largePicture), nullptr) << "a large picture's id is no seal";
    EXPECT_EQ(FindSeal(Seals()[0].number + 0x10000), nullptr) << "only whole numbers name a seal";
    EXPECT_EQ(FindSealByName(""), nullptr);
}

TEST(SealTableTest, HasTheSealsADiaryNeeds) {
    for (const char8_t* name : {u8"誕生日", u8"会議", u8"旅行", u8"病院", u8"記念日", u8"締切", u8"支払い",
                                u8"給料日", u8"飲み会", u8"出張", u8"休み", u8"買い物", u8"ゴミ出し", u8"習い事",
                                u8"歯医者", u8"美容院", u8"運動", u8"学校", u8"試験", u8"約束", u8"電話", u8"重要",
                                u8"家族", u8"引越し"})
        EXPECT_NE(FindSealByName(U8(name)), nullptr) << U8(name);
}

// The picture's pixels, top-down, as 0xRRGGBB.
std::vector<uint32_t> Pixels(HBITMAP bitmap, int size) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size * size));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // A negative height asks GetDIBits for top-down rows, so pixels.front() is the top-left
    // corner.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(size), pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    // Drops the high byte, which carries no colour, so pixels compare as plain colour values.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

void CheckPictures(const std::string& library) {
    // Loading the library as a data file gives access to its resources without running its code.
    HMODULE module = LoadLibraryExA(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr) << library;
    // Holds every picture seen so far, small and large, across all seals, so a repeated image
    // fails wherever it appears.
    std::set<std::vector<uint32_t>> seen;
    for (const SealInfo& seal : Seals()) {
        // Each seal has two bitmaps: the small one under its number and the large one under
        // largePicture.
        for (auto [id, size] : {std::pair<int, int>{seal.number, kSealPictureSize},
                                std::pair<int, int>{seal.largePicture, kSealLargePictureSize}}) {
            SCOPED_TRACE(library + " bitmap " + std::to_string(id));
            // Width and height 0 load the bitmap at its own size, so the shape check tests the
            // resource itself.
            auto bitmap = static_cast<HBITMAP>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
            ASSERT_NE(bitmap, nullptr);
            BITMAP shape = {};
            GetObjectA(bitmap, sizeof shape, &shape);
            EXPECT_EQ(shape.bmWidth, size);
            EXPECT_EQ(shape.bmHeight, size);
            std::vector<uint32_t> pixels = Pixels(bitmap, size);
            DeleteObject(bitmap);
            EXPECT_EQ(pixels.front(), 0xFFFFFFu) << "outside the badge is white";
            size_t white = static_cast<size_t>(std::count(pixels.begin(), pixels.end(), 0xFFFFFFu));
            // Fewer than a quarter of the pixels may be white. For a 16-pixel square that allows
            // at most 63 of 256.
            EXPECT_LT(white, pixels.size() / 4) << "the seal fills its square";
            size_t colours = std::set<uint32_t>(pixels.begin(), pixels.end()).size();
            // At least three distinct colours: the white corner plus a badge and something drawn
            // on it.
            EXPECT_GE(colours, 3u) << "a badge and a picture on it";
            EXPECT_TRUE(seen.insert(pixels).second) << "the same picture as another seal's";
        }
    }
    FreeLibrary(module);
}

TEST(SealTableTest, EveryPictureLoadsFromTheSealLibrary) { CheckPictures(BuiltOutputPath("sealtest.dll")); }

TEST(SealTableTest, EveryPictureLoadsFromTheScheduleLibrary) {
    std::string schedule = BuiltOutputPath("schedule.dll");
    // schedule.dll may be absent from the build output. Then the test is skipped rather than
    // failed.
    if (GetFileAttributesA(schedule.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "schedule.dll not built";
    CheckPictures(schedule);
}

}  // namespace
