#pragma once
// The pixels of a control's client area after a fresh paint, as exact 24-bit
// colours.
#include <windows.h>

#include <vector>

class WindowSnapshot {
public:
    // Repaints the window at once and reads its client area back.
    static WindowSnapshot Of(HWND window);

    COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // How many pixels of the rectangle [left, right) x [top, bottom) match.
    template <typename Predicate>
    int Count(int left, int top, int right, int bottom, Predicate match) const {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (match(At(x, y))) ++count;
            }
        }
        return count;
    }

private:
    int width_ = 0, height_ = 0;
    std::vector<COLORREF> pixels_;
};

// Colour classes for pictures that went through lossy coding or anti-aliased
// text.
bool IsDark(COLORREF colour);
bool IsReddish(COLORREF colour);
bool IsBluish(COLORREF colour);
