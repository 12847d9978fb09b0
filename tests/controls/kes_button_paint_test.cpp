// What the image button paints: edges per state, the focus frame, the offset
// while pressed, the stretched background, the masked image and the caption.
// Pixels are read back from the button's window after it has painted.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "button_fixture.h"
#include "top_down_bitmap.h"

namespace {

// Neither colour counts as dark for CountDark, since green's G of 160 and red's R of 220 are not
// below 100, so neither is mistaken for caption ink.
const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kRed = RGB(220, 0, 0);

// The pixels of a window's client area or of a reference drawing.
class Snapshot {
public:
    Snapshot(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

    // Invalidating with erase and then calling UpdateWindow makes the button paint synchronously,
    // so the copy below reads the state just set up.
    static Snapshot OfWindow(HWND window) {
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        RECT client;
        GetClientRect(window, &client);
        Snapshot shot(client.right, client.bottom);
        HDC windowDc = GetDC(window);
        // The window pixels go through Draw, so they are converted exactly as reference drawings
        // are.
        shot.Draw([&](HDC dc) { BitBlt(dc, 0, 0, shot.width_, shot.height_, windowDc, 0, 0, SRCCOPY); });
        ReleaseDC(window, windowDc);
        return shot;
    }

    // Runs `paint` on a 32-bit memory drawing of this size and keeps the result.
    void Draw(const std::function<void(HDC)>& paint) {
        // A top-down layout puts pixel (x, y) at index y * width + x, which is how At reads
        // pixels_.
        BITMAPINFO info = TopDown32BitInfo(width_, height_);
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        paint(dc);
        // GDI may batch drawing calls; flushing before reading the bits makes sure paint's output
        // is in the DIB memory.
        GdiFlush();
        const auto* source = static_cast<const DWORD*>(bits);
        for (int i = 0; i < width_ * height_; ++i) {
            DWORD p = source[i];
            // DIB pixels are 0x00RRGGBB while COLORREF is 0x00BBGGRR, so the channels are swapped:
            // a stored 0x00DC0000 becomes RGB(220, 0, 0).
            pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
        // The bitmap is deselected before it is deleted; only the converted pixels_ outlive Draw.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }

    COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Counts pixels whose three channels are all below 100, skipping an inset-pixel margin on each
    // side. With inset 4 on a 40 x 40 shot, only x and y in 4..35 are examined.
    int CountDark(int inset) const {
        int dark = 0;
        for (int y = inset; y < height_ - inset; ++y) {
            for (int x = inset; x < width_ - inset; ++x) {
                COLORREF c = At(x, y);
                if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++dark;
            }
        }
        return dark;
    }

private:
    int width_, height_;
    std::vector<COLORREF> pixels_;
};

// A plain face with the given edge (0: none), as the system draws it.
Snapshot ReferenceFace(int width, int height, UINT edge) {
    Snapshot reference(width, height);
    reference.Draw([&](HDC dc) {
        RECT rect = {0, 0, width, height};
        HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(dc, &rect, face);
        DeleteObject(face);
        // With edge 0 the reference is the bare face, as expected for the flat states that draw no
        // border.
        if (edge) DrawEdge(dc, &rect, edge, BF_RECT);
    });
    return reference;
}

// A bitmap of solid colours, one per cell of a columns x rows grid.
HBITMAP MakeBitmap(int width, int height, const std::function<COLORREF(int, int)>& colour) {
    // The colour callback is asked once per pixel, so callers shape cells by testing coordinates.
    // The caller owns the returned DIB section and deletes it.
    BITMAPINFO info = TopDown32BitInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            COLORREF c = colour(x, y);
            // Packs the COLORREF into DIB order, the reverse of the conversion in Snapshot::Draw.
            pixels[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    }
    return bitmap;
}

class ButtonPaintTest : public ButtonTest {
protected:
    // A 40 x 40 button without caption, so that its face is plain.
    void SetUp() override {
        ButtonTest::SetUp();
        // Clearing the "OK" caption that ButtonTest gives leaves a plain face, so the border and
        // pixel checks see no text.
        button_->SetWindowTextA("");
    }
    // Sets only style bit 0x8000, the bit the border cases use for their flat rows. At rest such a
    // button is compared against a face with no edge.
    void MakeFlat() { button_->SetWindowStyle(0x8000, 0); }
    // The face colour is read each time, so the expectations follow the current system colour
    // scheme.
    COLORREF Face() const { return GetSysColor(COLOR_BTNFACE); }
};

// Compares the two-pixel ring where an edge is drawn.
std::string CompareBorder(const Snapshot& actual, const Snapshot& expected) {
    std::string differences;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            // Only the outer two pixels on each side are compared: on a 40-pixel width, x in 0..1
            // and 38..39.
            bool ring = x < 2 || y < 2 || x >= actual.Width() - 2 || y >= actual.Height() - 2;
            // Nothing more is appended once the text reaches 200 characters, so a wholesale
            // mismatch still gives a bounded message. An empty result means the ring matches.
            if (ring && actual.At(x, y) != expected.At(x, y) && differences.size() < 200) {
                char text[64];
                snprintf(text, sizeof(text), "(%d,%d) %06lx != %06lx; ", x, y, actual.At(x, y), expected.At(x, y));
                differences += text;
            }
        }
    }
    return differences;
}

TEST_F(ButtonPaintTest, BorderFollowsTheState) {
    struct EdgeCase {
        const char* name;
        bool flat;
        std::function<void()> steps;
        UINT edge;  // 0: no border
    };
    // Every case starts from rest. The expected edge is etched at rest unless the button is flat,
    // raised on hover or focus, and sunken only while pressed inside.
    const EdgeCase cases[] = {
        {"flat at rest", true, [] {}, 0},
        {"not flat at rest", false, [] {}, EDGE_ETCHED},
        {"flat with the pointer over it", true, [this] { MoveTo(5, 5); }, EDGE_RAISED},
        {"not flat with the pointer over it", false, [this] { MoveTo(5, 5); }, EDGE_RAISED},
        {"flat with the focus", true, [this] { button_->SetFocus(); }, EDGE_RAISED},
        {"not flat with the focus", false, [this] { button_->SetFocus(); }, EDGE_RAISED},
        {"pressed inside", true,
         [this] {
             MoveTo(5, 5);
             LeftDown(5, 5);
         },
         EDGE_SUNKEN},
        {"pressed without the pointer armed", true,
         [this] {
             // After the first release reports a click, the button no longer treats the pointer as
             // inside. The second press, with no move before it, therefore draws raised rather
             // than sunken.
             MoveTo(5, 5);
             LeftDown(5, 5);
             LeftUp(5, 5);
             LeftDown(5, 5);
         },
         EDGE_RAISED},
        {"flat after the pointer left", true,
         [this] {
             // Moving to x 50, beyond the 40-pixel width, takes a flat button back to no border at
             // all.
             MoveTo(5, 5);
             MoveTo(50, 5);
         },
         0},
    };
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The full window style is applied each time, with 0x8000 added only for the flat cases.
        button_->SetWindowStyle(c.flat ? style | 0x8000 : style, 1);
        // Focus returns to the parent, so no case inherits the focus state of the one before.
        parent_.Focus();
        c.steps();
        Snapshot shot = Snapshot::OfWindow(window_);
        EXPECT_EQ(CompareBorder(shot, ReferenceFace(40, 40, c.edge)), "");
        // Back to rest for the next case: the pointer leaves, which also
        // cancels a press.
        MoveTo(50, 50);
    }
}

TEST_F(ButtonPaintTest, FocusAddsTheTwoColourFrame) {
    MakeFlat();
    // Flat and unfocused, the plain face reaches the second and third rings, where the focus frame
    // would be drawn.
    Snapshot idle = Snapshot::OfWindow(window_);
    EXPECT_EQ(idle.At(2, 2), Face());
    EXPECT_EQ(idle.At(3, 3), Face());

    button_->SetFocus();
    Snapshot focused = Snapshot::OfWindow(window_);
    // Expected as fixed RGB values rather than system colours, unlike the face.
    const COLORREF outer = RGB(255, 222, 155);
    const COLORREF inner = RGB(222, 188, 122);
    struct Point {
        int x, y;
        COLORREF colour;
    };
    // The outer ring lies 2 pixels in from each edge (2 and 37 on a 40-pixel side) and the inner
    // ring 3 in (3 and 36). From 4 in, the face is plain again.
    const Point points[] = {{2, 2, outer},   {20, 2, outer}, {2, 20, outer}, {37, 37, outer}, {37, 20, outer},
                            {3, 3, inner},   {20, 3, inner}, {36, 36, inner}, {4, 4, Face()}, {20, 20, Face()},
                            {35, 35, Face()}};
    for (const auto& p : points) {
        EXPECT_EQ(focused.At(p.x, p.y), p.colour) << "(" << p.x << "," << p.y << ")";
    }
}

TEST_F(ButtonPaintTest, ContentMovesOnePixelOnlyWhilePressedInside) {
    MakeFlat();
    // An all-black image with an all-white mask shows in full, so its 8 x 8 position is easy to
    // read: columns and rows 0..7 at rest.
    HBITMAP image = MakeBitmap(8, 8, [](int, int) { return RGB(0, 0, 0); });
    HBITMAP mask = MakeBitmap(8, 8, [](int, int) { return RGB(255, 255, 255); });
    ASSERT_EQ(button_->SetButtonImage(image, mask), 1);

    Snapshot rest = Snapshot::OfWindow(window_);
    EXPECT_EQ(rest.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(rest.At(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(rest.At(8, 8), Face());

    // Hovering alone does not move the content; only the press below does.
    MoveTo(20, 20);
    Snapshot hover = Snapshot::OfWindow(window_);
    EXPECT_EQ(hover.At(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(hover.At(8, 8), Face());

    LeftDown(20, 20);
    Snapshot pressed = Snapshot::OfWindow(window_);
    // Pressed inside, the image shifts by one pixel to cover 1..8, so (8, 8) turns black and (9,
    // 9) shows face.
    EXPECT_EQ(pressed.At(8, 8), RGB(0, 0, 0));
    EXPECT_EQ(pressed.At(9, 9), Face());

    LeftUp(20, 20);  // a reported click: the pointer counts as outside again
    // This press is not armed, so there is no offset and (8, 8) is face again.
    LeftDown(20, 20);
    Snapshot unarmed = Snapshot::OfWindow(window_);
    EXPECT_EQ(unarmed.At(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(unarmed.At(8, 8), Face());

    // The button only drops its references here; the test still deletes both bitmaps itself.
    button_->RelButtonImage();
    DeleteObject(image);
    DeleteObject(mask);
}

TEST_F(ButtonPaintTest, BackgroundIsStretchedOverTheFace) {
    MakeFlat();
    // Stretched from 2 x 2 to 40 x 40, each source pixel becomes a 20 x 20 quadrant: x and y 0..19
    // take the first column or row, and 20..39 the second.
    const COLORREF quarter[2][2] = {{RGB(200, 0, 0), RGB(0, 200, 0)}, {RGB(0, 0, 200), RGB(200, 200, 0)}};
    HBITMAP background = MakeBitmap(2, 2, [&](int x, int y) { return quarter[y][x]; });
    ASSERT_EQ(button_->SetBitmap(background), 1);

    Snapshot rest = Snapshot::OfWindow(window_);
    struct Point {
        int x, y;
        COLORREF colour;
    };
    const Point restPoints[] = {{0, 0, quarter[0][0]},   {19, 19, quarter[0][0]}, {20, 0, quarter[0][1]},
                                {39, 19, quarter[0][1]}, {0, 20, quarter[1][0]},  {39, 39, quarter[1][1]},
                                {20, 20, quarter[1][1]}};
    for (const auto& p : restPoints) EXPECT_EQ(rest.At(p.x, p.y), p.colour) << "(" << p.x << "," << p.y << ")";

    // Pressed inside, the stretched picture starts at (1, 1).
    MoveTo(10, 10);
    LeftDown(10, 10);
    Snapshot pressed = Snapshot::OfWindow(window_);
    // With the one-pixel offset the quadrant border moves from 20 to 21. (20, 10) is still
    // top-left and (21, 10) is top-right; the same holds down the y axis.
    EXPECT_EQ(pressed.At(20, 10), quarter[0][0]);
    EXPECT_EQ(pressed.At(21, 10), quarter[0][1]);
    EXPECT_EQ(pressed.At(10, 20), quarter[0][0]);
    EXPECT_EQ(pressed.At(10, 21), quarter[1][0]);

    DeleteObject(background);
}

TEST_F(ButtonPaintTest, ImageIsMaskedOverTheBackgroundAndHidesTheCaption) {
    MakeFlat();
    button_->SetWindowTextA("WW");
    HBITMAP background = MakeBitmap(2, 2, [](int, int) { return kGreen; });
    // The red square covers 4..11 in each direction, inside a 16 x 16 image drawn at its natural
    // size from (0, 0).
    auto inSquare = [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12; };
    HBITMAP image = MakeBitmap(16, 16, [&](int x, int y) { return inSquare(x, y) ? kRed : RGB(255, 255, 255); });
    // The mask is white where the image shows and black where the background must show through, so
    // the white image pixels around the square never appear.
    HBITMAP mask = MakeBitmap(16, 16, [&](int x, int y) { return inSquare(x, y) ? RGB(255, 255, 255) : RGB(0, 0, 0); });
    ASSERT_EQ(button_->SetBitmap(background), 1);
    ASSERT_EQ(button_->SetButtonImage(image, mask), 1);

    Snapshot both = Snapshot::OfWindow(window_);
    EXPECT_EQ(both.At(4, 4), kRed);
    EXPECT_EQ(both.At(11, 11), kRed);
    EXPECT_EQ(both.At(3, 3), kGreen);   // image area where the mask is black
    EXPECT_EQ(both.At(14, 14), kGreen);
    EXPECT_EQ(both.At(12, 8), kGreen);
    EXPECT_EQ(both.At(25, 25), kGreen);  // outside the image: natural size only
    EXPECT_EQ(both.CountDark(0), 0) << "the caption is not drawn under an image";

    // Without the image the caption shows again, over the background.
    button_->RelButtonImage();
    // A single dash keeps the centred caption inside the inset-4 area of a 40 x 40 face.
    button_->SetWindowTextA("-");
    Snapshot caption = Snapshot::OfWindow(window_);
    EXPECT_EQ(caption.At(6, 6), kGreen);
    EXPECT_EQ(caption.At(2, 37), kGreen);
    EXPECT_GT(caption.CountDark(4), 0);
    EXPECT_EQ(caption.CountDark(0), caption.CountDark(4)) << "the caption is centred";

    DeleteObject(background);
    DeleteObject(image);
    DeleteObject(mask);
}

TEST_F(ButtonPaintTest, CaptionIsDrawnOnThePlainFace) {
    MakeFlat();
    // Flat, and with the caption cleared in SetUp, the face has no dark pixel at all.
    Snapshot empty = Snapshot::OfWindow(window_);
    EXPECT_EQ(empty.CountDark(0), 0);
    button_->SetWindowTextA("W");
    Snapshot caption = Snapshot::OfWindow(window_);
    EXPECT_GT(caption.CountDark(0), 0);
    // A flat button at rest has no edge, so even the pixel one in from the corner is plain face.
    EXPECT_EQ(caption.At(1, 1), Face());
}

}  // namespace
