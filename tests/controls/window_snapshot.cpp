/*
 * Captures a window's client area as a vector of COLORREF values. Of forces an immediate repaint,
 * copies the window's pixels into a 32-bit top-down DIB section and converts each pixel to
 * COLORREF order. The colour tests then sort pixels by fixed thresholds.
 */
#include "window_snapshot.h"

#include "top_down_bitmap.h"

WindowSnapshot WindowSnapshot::Of(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    WindowSnapshot shot;
    shot.width_ = client.right;
    shot.height_ = client.bottom;
    shot.pixels_.resize(static_cast<size_t>(shot.width_) * shot.height_);

    BITMAPINFO info = TopDown32BitInfo(shot.width_, shot.height_);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HDC windowDc = GetDC(window);
    BitBlt(memory, 0, 0, shot.width_, shot.height_, windowDc, 0, 0, SRCCOPY);
    ReleaseDC(window, windowDc);
    // GdiFlush makes sure the BitBlt has finished writing the section before its bits are read.
    GdiFlush();
    const auto* source = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < shot.pixels_.size(); ++i) {
        DWORD p = source[i];
        // The DIB holds blue in the low byte and red in bits 16-23, while COLORREF keeps red low:
        // 0x00DC0000 becomes RGB(220, 0, 0).
        shot.pixels_[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return shot;
}

bool IsDark(COLORREF c) {
    return GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
}

bool IsReddish(COLORREF c) {
    return GetRValue(c) > 160 && GetGValue(c) < 90 && GetBValue(c) < 90;
}

bool IsBluish(COLORREF c) {
    return GetBValue(c) > 160 && GetRValue(c) < 90 && GetGValue(c) < 90;
}
