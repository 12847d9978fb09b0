/*
 * Draws the 32-by-32 button picture and its mask, a sheet of paper with three ink lines, into
 * bitmaps compatible with the screen. MakeButtonPictures returns both bitmaps or neither; if one
 * fails, it frees the one that succeeded.
 */
#include "button_pictures.h"

namespace {

constexpr int kSize = 32;

HBITMAP DrawPicture(HDC screen, bool mask) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
    if (!bitmap) return nullptr;
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, kSize, kSize};
    // The image starts white and the mask black; the sheet is painted white in the mask, so the
    // mask's white area is the sheet's shape.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(mask ? BLACK_BRUSH : WHITE_BRUSH)));
    // A sheet of paper with three lines of writing.
    RECT sheet = {6, 3, 26, 29};
    // In the mask the paper is pure white; in the image it is a light yellow.
    HBRUSH paper = CreateSolidBrush(mask ? RGB(255, 255, 255) : RGB(255, 250, 205));
    FillRect(dc, &sheet, paper);
    DeleteObject(paper);
    if (!mask) {
        FrameRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        HBRUSH ink = CreateSolidBrush(RGB(0, 0, 160));
        for (int line = 0; line < 3; ++line) {
            // Each stroke is 14 pixels wide and 2 high, with tops at 9, 15 and 21.
            RECT stroke = {9, 9 + 6 * line, 23, 11 + 6 * line};
            FillRect(dc, &stroke, ink);
        }
        DeleteObject(ink);
    }
    // The old bitmap is selected back before the DC is deleted, so the returned bitmap is no
    // longer held by the DC.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
}

}  // namespace

bool MakeButtonPictures(HBITMAP* image, HBITMAP* mask) {
    HDC screen = GetDC(nullptr);
    *image = DrawPicture(screen, false);
    *mask = DrawPicture(screen, true);
    ReleaseDC(nullptr, screen);
    // Succeeds only when both bitmaps were made.
    if (*image && *mask) return true;
    if (*image) DeleteObject(*image);
    if (*mask) DeleteObject(*mask);
    *image = *mask = nullptr;
    return false;
}
