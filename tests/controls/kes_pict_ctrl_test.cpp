// The picture control: creation, file pictures fitted and centred on black
// in wide and upright areas, the two messages, bitmaps, and which handles it
// deletes.
#include <kestro/kes_pict_ctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "message_pump.h"
#include "picture_files.h"
#include "scratch_folder.h"
#include "test_parent.h"
#include "top_down_bitmap.h"
#include "window_finder.h"
#include "window_snapshot.h"

namespace {

const COLORREF kLightGray = RGB(192, 192, 192);  // the stock light gray brush
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(220, 0, 0);
const COLORREF kBlue = RGB(0, 0, 220);

class PictPeek : public CKesPictCtrl {
public:
    static const PictPeek* Of(const CKesPictCtrl* control) { return static_cast<const PictPeek*>(control); }
    const char* Path() const { return path_; }
    bool HasLoader() const { return loader_ != nullptr; }
    HBITMAP Bitmap() const { return bitmap_; }
    UINT HandlerCount() const { return handlerCount_; }
};

class PictTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (control_) {
            control_->DestroyKesCtrl();
            delete control_;
        }
        PumpMessages(0);
    }

    CKesPictCtrl* Make(int width, int height) {
        RECT rect = MakeRect(10, 10, width, height);
        control_ = CKesPictCtrl::NewKesCtrl(parent_.Handle(), "PhotoStand", &rect, 0);
        EXPECT_NE(control_->GetWindowHandle(), nullptr);
        return control_;
    }

    std::string Picture(const char* name, PictureFormat format, int width, int height, COLORREF colour) {
        std::string path = folder_ / name;
        EXPECT_TRUE(WriteSolidPicture(path, format, width, height, colour)) << name;
        return path;
    }

    WindowSnapshot Shoot() { return WindowSnapshot::Of(control_->GetWindowHandle()); }
    const PictPeek* Peek() const { return PictPeek::Of(control_); }

    TestParent parent_;
    ScratchFolder folder_{"pict"};
    CKesPictCtrl* control_ = nullptr;
};

auto Is(COLORREF wanted) {
    return [wanted](COLORREF c) { return c == wanted; };
}

int Area(int left, int top, int right, int bottom) {
    return (right - left) * (bottom - top);
}

// Where the picture must land and that everything around it is black.
void ExpectPlaced(const WindowSnapshot& shot, const RECT& picture, bool (*colour)(COLORREF)) {
    // One pixel in from the picture's edges, lossy coding may blur.
    const RECT inner = {picture.left + 1, picture.top + 1, picture.right - 1, picture.bottom - 1};
    EXPECT_EQ(shot.Count(inner.left, inner.top, inner.right, inner.bottom, colour),
              Area(inner.left, inner.top, inner.right, inner.bottom))
        << "picture at " << picture.left << "," << picture.top << " - " << picture.right << "," << picture.bottom;
    const int w = shot.Width(), h = shot.Height();
    auto black = Is(kBlack);
    // The four bars around the picture (empty when it touches the edge).
    EXPECT_EQ(shot.Count(0, 0, w, picture.top, black), Area(0, 0, w, picture.top)) << "bar above";
    EXPECT_EQ(shot.Count(0, picture.bottom, w, h, black), Area(0, picture.bottom, w, h)) << "bar below";
    EXPECT_EQ(shot.Count(0, 0, picture.left, h, black), Area(0, 0, picture.left, h)) << "bar left";
    EXPECT_EQ(shot.Count(picture.right, 0, w, h, black), Area(picture.right, 0, w, h)) << "bar right";
}

// "Cannot open" is drawn from the centre down; "none chosen" is centred on it.
enum class Message { CannotOpen, NoneChosen };

void ExpectMessage(const WindowSnapshot& shot, Message message) {
    const int w = shot.Width(), h = shot.Height();
    // Light gray all round, no black picture area.
    EXPECT_EQ(shot.At(0, 0), kLightGray);
    EXPECT_EQ(shot.At(w - 1, h - 1), kLightGray);
    EXPECT_EQ(shot.At(2, h / 2), kLightGray);
    const int above = shot.Count(0, 0, w, h / 2 - 1, IsDark);
    const int below = shot.Count(0, h / 2, w, h, IsDark);
    const int centred = shot.Count(w / 2 - 40, h / 2, w / 2 + 40, h / 2 + 20, IsDark);
    EXPECT_GT(below, 20);
    EXPECT_GT(centred, 20);
    // Text only: no filled area.
    EXPECT_LT(shot.Count(0, 0, w, h, IsDark), w * h / 4);
    if (message == Message::CannotOpen) {
        EXPECT_EQ(above, 0);
        // The 18-byte message sits in the middle: nothing far left or right.
        EXPECT_EQ(shot.Count(0, 0, 5, h, IsDark), 0);
    } else {
        EXPECT_GT(above, 20);
    }
}

TEST_F(PictTest, CreatedDisabledWithNothingChosen) {
    Make(200, 150);
    HWND window = control_->GetWindowHandle();
    EXPECT_EQ(ClassName(window), "KESPICT");
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_DISABLED, WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(window));
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 150);
    char text[32] = {};
    GetWindowTextA(window, text, sizeof(text));
    EXPECT_STREQ(text, "PhotoStand");
    EXPECT_EQ(Peek()->HandlerCount(), 0u);
    EXPECT_EQ(SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_STATIC, DLGC_STATIC);

    control_->SetFocus();
    PumpMessages(0);
    EXPECT_NE(GetFocus(), window);

    ExpectMessage(Shoot(), Message::NoneChosen);
}

struct FitCase {
    const char* name;
    PictureFormat format;
    int pictureWidth, pictureHeight;
    int areaWidth, areaHeight;
    RECT placed;
};

TEST_F(PictTest, FilePicturesAreFittedAndCentredOnBlack) {
    const FitCase cases[] = {
        {"wide.bmp", PictureFormat::Bmp, 800, 600, 200, 150, {0, 0, 200, 150}},
        {"tall.bmp", PictureFormat::Bmp, 600, 800, 200, 150, {44, 0, 156, 150}},
        {"small.bmp", PictureFormat::Bmp, 100, 50, 200, 150, {50, 50, 150, 100}},
        // Square and upright pictures in the upright area keep every side.
        {"square.bmp", PictureFormat::Bmp, 300, 300, 150, 200, {0, 25, 150, 175}},
        {"upright.bmp", PictureFormat::Bmp, 300, 500, 150, 200, {15, 0, 135, 200}},
        {"wide.jpg", PictureFormat::Jpeg, 800, 600, 150, 200, {0, 44, 150, 156}},
        {"tall.jpg", PictureFormat::Jpeg, 600, 800, 200, 150, {44, 0, 156, 150}},
        {"wide.png", PictureFormat::Png, 300, 200, 200, 150, {0, 9, 200, 142}},
        {"square.png", PictureFormat::Png, 120, 120, 150, 200, {15, 40, 135, 160}},
        // Not a format of the OLE loader's: decoded by the imaging codecs.
        {"wide.tif", PictureFormat::Tiff, 400, 300, 200, 200, {0, 25, 200, 175}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = Picture(c.name, c.format, c.pictureWidth, c.pictureHeight, kRed);
        Make(c.areaWidth, c.areaHeight);
        control_->SetPicFile(path.c_str());
        EXPECT_STREQ(Peek()->Path(), path.c_str());
        ExpectPlaced(Shoot(), c.placed, IsReddish);
        control_->DestroyKesCtrl();
        delete control_;
        control_ = nullptr;
    }
}

// Red rises and green falls from the top row to the bottom one; blue stays.
COLORREF Shade(double row, int rows) {
    const double t = row / (rows - 1);
    return RGB(static_cast<int>(40 + 175 * t + 0.5), static_cast<int>(215 - 175 * t + 0.5), 128);
}

int Difference(COLORREF a, COLORREF b) {
    int red = std::abs(GetRValue(a) - GetRValue(b));
    int green = std::abs(GetGValue(a) - GetGValue(b));
    int blue = std::abs(GetBValue(a) - GetBValue(b));
    return std::max(red, std::max(green, blue));
}

// A photo drawn smaller keeps its shading: every drawn row shows about the
// colour of the picture's rows it stands for, and none is a mix that drops or
// darkens some of their colours (which shows as coloured streaks).
TEST_F(PictTest, ScaledPicturesKeepTheColourOfEveryRow) {
    struct ShadeCase {
        const char* name;
        PictureFormat format;
        int pictureWidth, pictureHeight;
        RECT placed;    // in a 200 x 150 area; the picture is drawn 4 times smaller
        int tolerance;  // lossy coding blurs a little
    };
    const ShadeCase cases[] = {
        {"shade.jpg", PictureFormat::Jpeg, 800, 600, {0, 0, 200, 150}, 8},
        {"shade.bmp", PictureFormat::Bmp, 300, 600, {63, 0, 138, 150}, 4},
    };
    const int scale = 4;
    for (const ShadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder_ / c.name;
        const int rows = c.pictureHeight;
        ASSERT_TRUE(WritePicture(path, c.format, c.pictureWidth, rows, [rows](int, int y) { return Shade(y, rows); }));
        Make(200, 150);
        control_->SetPicFile(path.c_str());
        WindowSnapshot shot = Shoot();
        ExpectPlaced(shot, c.placed, [](COLORREF colour) { return colour != kBlack; });

        int badRows = 0;
        std::string first;
        for (int y = c.placed.top + 1; y < c.placed.bottom - 1; ++y) {
            // The middle of the picture's rows that this row stands for.
            const COLORREF wanted = Shade((y - c.placed.top + 0.5) * scale - 0.5, rows);
            int worst = 0;
            COLORREF worstColour = wanted;
            for (int x = c.placed.left + 1; x < c.placed.right - 1; ++x) {
                int off = Difference(shot.At(x, y), wanted);
                if (off > worst) {
                    worst = off;
                    worstColour = shot.At(x, y);
                }
            }
            if (worst > c.tolerance && badRows++ == 0) {
                char line[160];
                std::snprintf(line, sizeof line, "row %d shows %d,%d,%d where %d,%d,%d was wanted", y,
                              GetRValue(worstColour), GetGValue(worstColour), GetBValue(worstColour), GetRValue(wanted),
                              GetGValue(wanted), GetBValue(wanted));
                first = line;
            }
        }
        EXPECT_EQ(badRows, 0) << first;
        control_->DestroyKesCtrl();
        delete control_;
        control_ = nullptr;
    }
}

TEST_F(PictTest, FilesThatCannotBeShownSayCannotOpen) {
    std::string text = folder_ / "notes.jpg";
    ASSERT_TRUE(WriteFileBytes(text, "This is a shopping list, not a picture.\r\n"));
    std::string empty = folder_ / "empty.bmp";
    ASSERT_TRUE(WriteFileBytes(empty, ""));
    std::string cut = folder_ / "cut.bmp";
    ASSERT_TRUE(WriteSolidPicture(cut, PictureFormat::Bmp, 64, 64, kRed));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(cut, &bytes));
    ASSERT_TRUE(WriteFileBytes(cut, bytes.substr(0, 30)));

    const std::string paths[] = {text, empty, cut, folder_ / "missing.bmp", folder_.Path(), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Make(200, 150);
        control_->SetPicFile(path.c_str());
        ExpectMessage(Shoot(), Message::CannotOpen);
        control_->DestroyKesCtrl();
        delete control_;
        control_ = nullptr;
    }
}

TEST_F(PictTest, AFileDeletedAfterLoadingSaysCannotOpenAtTheNextRepaint) {
    std::string path = Picture("photo.bmp", PictureFormat::Bmp, 200, 150, kRed);
    Make(200, 150);
    control_->SetPicFile(path.c_str());
    ExpectPlaced(Shoot(), {0, 0, 200, 150}, IsReddish);
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ExpectMessage(Shoot(), Message::CannotOpen);
}

TEST_F(PictTest, ASecondFileReplacesTheFirst) {
    std::string red = Picture("red.bmp", PictureFormat::Bmp, 200, 150, kRed);
    std::string blue = Picture("blue.png", PictureFormat::Png, 100, 150, kBlue);
    Make(200, 150);
    control_->SetPicFile(red.c_str());
    ExpectPlaced(Shoot(), {0, 0, 200, 150}, IsReddish);
    control_->SetPicFile(blue.c_str());
    ExpectPlaced(Shoot(), {50, 0, 150, 150}, IsBluish);
    EXPECT_STREQ(Peek()->Path(), blue.c_str());
}

// A path too long to keep is refused whole: cut to its first MAX_PATH - 1
// characters it names another file, which must not show.
TEST_F(PictTest, APathTooLongIsRefusedNotCut) {
    std::string base = folder_.Path() + "\\";
    std::string name(MAX_PATH - 1 - base.size(), 'p');
    std::string longest = base + name;
    ASSERT_EQ(longest.size(), static_cast<size_t>(MAX_PATH - 1));
    ASSERT_TRUE(WriteSolidPicture(longest, PictureFormat::Bmp, 200, 150, kRed));

    Make(200, 150);
    control_->SetPicFile(longest.c_str());
    ExpectPlaced(Shoot(), {0, 0, 200, 150}, IsReddish);

    std::string tooLong = longest + ".bmp";
    control_->SetPicFile(tooLong.c_str());
    ExpectMessage(Shoot(), Message::CannotOpen);
    EXPECT_STREQ(Peek()->Path(), "");
}

// A file of 4 GB or more is refused, even when its size modulo 4 GB is that
// of the picture at its start. The file is sparse, so it costs no disk.
TEST_F(PictTest, AFileOf4GBOrMoreIsRefused) {
    std::string path = Picture("huge.bmp", PictureFormat::Bmp, 64, 48, kRed);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, &bytes));
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD returned = 0;
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = 0x100000000LL + static_cast<LONGLONG>(bytes.size());
    ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);

    Make(200, 150);
    const DWORD start = GetTickCount();
    control_->SetPicFile(path.c_str());
    EXPECT_LT(GetTickCount() - start, 2000u);
    ExpectMessage(Shoot(), Message::CannotOpen);
}

// A 2 x 2 bitmap of four colours, one per quarter.
HBITMAP MakeQuarters() {
    BITMAPINFO info = TopDown32BitInfo(2, 2);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    pixels[0] = 0xFF0000;  // red
    pixels[1] = 0x00FF00;  // green
    pixels[2] = 0x0000FF;  // blue
    pixels[3] = 0xFFFF00;  // yellow
    return bitmap;
}

TEST_F(PictTest, ABitmapIsStretchedOverTheWholeArea) {
    Make(200, 150);
    HBITMAP quarters = MakeQuarters();
    EXPECT_EQ(control_->SetBitmap(quarters), 1);
    WindowSnapshot shot = Shoot();
    EXPECT_EQ(shot.Count(0, 0, 100, 75, Is(RGB(255, 0, 0))), 100 * 75);
    EXPECT_EQ(shot.Count(100, 0, 200, 75, Is(RGB(0, 255, 0))), 100 * 75);
    EXPECT_EQ(shot.Count(0, 75, 100, 150, Is(RGB(0, 0, 255))), 100 * 75);
    EXPECT_EQ(shot.Count(100, 75, 200, 150, Is(RGB(255, 255, 0))), 100 * 75);

    // The caller's bitmap stays the caller's while it is shown and after.
    control_->DestroyKesCtrl();
    delete control_;
    control_ = nullptr;
    EXPECT_EQ(GetObjectType(quarters), static_cast<DWORD>(OBJ_BITMAP));
    DeleteObject(quarters);
}

TEST_F(PictTest, SetBitmapAfterAFileDropsTheFileAndAFileAfterItDeletesTheBitmap) {
    std::string path = Picture("photo.bmp", PictureFormat::Bmp, 200, 150, kBlue);
    Make(200, 150);
    control_->SetPicFile(path.c_str());
    HBITMAP quarters = MakeQuarters();
    EXPECT_EQ(control_->SetBitmap(quarters), 1);
    EXPECT_STREQ(Peek()->Path(), "");
    EXPECT_FALSE(Peek()->HasLoader());
    EXPECT_EQ(Shoot().At(10, 10), RGB(255, 0, 0));

    control_->SetPicFile(path.c_str());
    EXPECT_EQ(Peek()->Bitmap(), nullptr);
    EXPECT_EQ(GetObjectType(quarters), 0u);
    ExpectPlaced(Shoot(), {0, 0, 200, 150}, IsBluish);
}

// A null handle changes nothing. A handle that is no bitmap is refused too,
// but takes the bitmap's place: an empty control then shows the light gray
// alone, a file picture stays, and the handle is never deleted.
TEST_F(PictTest, SetBitmapRefusesWhatIsNotABitmap) {
    Make(200, 150);
    EXPECT_EQ(control_->SetBitmap(nullptr), 0);
    EXPECT_EQ(Peek()->Bitmap(), nullptr);
    ExpectMessage(Shoot(), Message::NoneChosen);

    HBRUSH brush = CreateSolidBrush(kRed);
    HFONT font = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
    HBITMAP deleted = MakeQuarters();
    DeleteObject(deleted);
    struct Case {
        const char* name;
        HANDLE handle;
    } cases[] = {{"brush", brush}, {"font", font}, {"deleted bitmap", deleted}};
    std::string path = Picture("photo.bmp", PictureFormat::Bmp, 200, 150, kRed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control_->DestroyKesCtrl();
        delete control_;
        Make(200, 150);
        EXPECT_EQ(control_->SetBitmap(static_cast<HBITMAP>(c.handle)), 0);
        EXPECT_EQ(Peek()->Bitmap(), c.handle);
        WindowSnapshot shot = Shoot();
        EXPECT_EQ(shot.Count(0, 0, shot.Width(), shot.Height(), Is(kLightGray)), shot.Width() * shot.Height());

        // A file afterwards shows; the refused handle is not deleted.
        control_->SetPicFile(path.c_str());
        EXPECT_EQ(Peek()->Bitmap(), nullptr);
        ExpectPlaced(Shoot(), {0, 0, 200, 150}, IsReddish);

        // Refused while a file shows: the file stays.
        EXPECT_EQ(control_->SetBitmap(static_cast<HBITMAP>(c.handle)), 0);
        EXPECT_TRUE(Peek()->HasLoader());
        EXPECT_STREQ(Peek()->Path(), path.c_str());
        ExpectPlaced(Shoot(), {0, 0, 200, 150}, IsReddish);
        control_->SetPicFile(path.c_str());
    }

    // Nothing the caller holds was deleted.
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    DeleteObject(brush);
    DeleteObject(font);
}

}  // namespace
