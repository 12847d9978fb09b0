// The symbols of captions and menus (close, minimise, maximise, check marks)
// come from the system's symbol font. Where that font is missing a stand-in
// draws its letters instead ("r" for the close box, "0" for minimise), so
// every screenshot shows captions no Windows user would see.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A caption button drawn by the system into a memory bitmap, as ink: the
// pixels darker than the button's face (thin strokes are drawn light grey).
class CaptionButton {
public:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 20;

    explicit CaptionButton(UINT state) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT rect = {0, 0, kWidth, kHeight};
        drawn_ = DrawFrameControl(dc, &rect, DFC_CAPTION, state) != FALSE;
        // The frame's own shades lie on the outer two pixels; the symbol
        // lies inside.
        for (int y = 2; y < kHeight - 2; ++y) {
            for (int x = 2; x < kWidth - 2; ++x) {
                COLORREF colour = GetPixel(dc, x, y);
                int level = (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
                if (level < 230) ink_.push_back({x, y});
            }
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }

    bool Drawn() const { return drawn_; }
    const std::vector<POINT>& Ink() const { return ink_; }
    bool InkAt(int x, int y) const {
        return std::any_of(ink_.begin(), ink_.end(), [&](const POINT& p) { return p.x == x && p.y == y; });
    }
    RECT Bounds() const {
        RECT bounds = {kWidth, kHeight, -1, -1};
        for (const POINT& p : ink_) {
            bounds.left = std::min<LONG>(bounds.left, p.x);
            bounds.top = std::min<LONG>(bounds.top, p.y);
            bounds.right = std::max<LONG>(bounds.right, p.x);
            bounds.bottom = std::max<LONG>(bounds.bottom, p.y);
        }
        return bounds;
    }
    // The picture as text, for the failure message.
    std::string Picture() const {
        std::string text;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) text += InkAt(x, y) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

private:
    bool drawn_ = false;
    std::vector<POINT> ink_;
};

// The close box's cross is the same mirrored left to right and top to
// bottom (to a pixel, as the glyph may sit half a pixel off centre).
bool IsCross(const CaptionButton& button) {
    RECT b = button.Bounds();
    if (b.right - b.left < 4 || b.bottom - b.top < 4) return false;
    auto inkNear = [&](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (button.InkAt(x + dx, y + dy)) return true;
        return false;
    };
    for (const POINT& p : button.Ink()) {
        if (!inkNear(b.left + b.right - p.x, p.y) || !inkNear(p.x, b.top + b.bottom - p.y)) return false;
    }
    // Both strokes reach the four corners of the symbol.
    return inkNear(b.left, b.top) && inkNear(b.right, b.top) && inkNear(b.left, b.bottom) && inkNear(b.right, b.bottom);
}

// The minimise box's bar lies in the lower part of the button only.
bool IsBottomBar(const CaptionButton& button) {
    RECT b = button.Bounds();
    return b.top >= CaptionButton::kHeight * 2 / 3 && b.right - b.left >= CaptionButton::kWidth / 4;
}

// The maximise box's frame has ink down both of its sides.
bool IsFrame(const CaptionButton& button) {
    RECT b = button.Bounds();
    int height = b.bottom - b.top + 1;
    if (height < 6) return false;
    auto columnInk = [&](int x) {
        return static_cast<int>(
            std::count_if(button.Ink().begin(), button.Ink().end(), [&](const POINT& p) { return p.x == x; }));
    };
    return columnInk(b.left) >= height * 2 / 3 && columnInk(b.right) >= height * 2 / 3;
}

TEST(CaptionSymbols, TheSymbolFontIsTheSystemsOwnNotAStandIn) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Marlett");
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    GetTextFaceA(dc, sizeof face, face);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    EXPECT_STREQ(face, "Marlett");
    EXPECT_EQ(static_cast<int>(metrics.tmCharSet), SYMBOL_CHARSET);
}

TEST(CaptionSymbols, CaptionButtonsShowTheirSymbolsNotLetters) {
    struct Case {
        const char* name;
        UINT state;
        bool (*looksRight)(const CaptionButton&);
    };
    const Case cases[] = {
        {"close: a cross, not \"r\"", DFCS_CAPTIONCLOSE, IsCross},
        {"minimise: a bar at the bottom, not \"0\"", DFCS_CAPTIONMIN, IsBottomBar},
        {"maximise: a frame, not \"1\"", DFCS_CAPTIONMAX, IsFrame},
    };
    for (const Case& c : cases) {
        CaptionButton button(c.state);
        ASSERT_TRUE(button.Drawn()) << c.name;
        ASSERT_FALSE(button.Ink().empty()) << c.name;
        EXPECT_TRUE(c.looksRight(button)) << c.name << "\n" << button.Picture();
    }
}

}  // namespace
