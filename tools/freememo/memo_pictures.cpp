/*
 * Paints a 16 x 16 list picture into a screen-compatible bitmap: the window colour, a yellow sheet
 * with a grey frame, three ink strokes and, for a pinned memo, a red pin head with a needle. The
 * caller owns the returned bitmap.
 */
#include "freememo/memo_pictures.h"

HBITMAP DrawMemoPicture(bool pinned) {
    constexpr int kSize = 16;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, kSize, kSize};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    // The sheet with three lines of writing.
    RECT sheet = {3, 1, 13, 15};
    HBRUSH paper = CreateSolidBrush(RGB(255, 250, 205));
    FillRect(dc, &sheet, paper);
    DeleteObject(paper);
    FrameRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    HBRUSH ink = CreateSolidBrush(RGB(90, 90, 160));
    for (int line = 0; line < 3; ++line) {
        // Strokes run from x 5 to 10 on rows 5, 8 and 11, each one pixel high.
        RECT stroke = {5, 5 + 3 * line, 11, 6 + 3 * line};
        FillRect(dc, &stroke, ink);
    }
    DeleteObject(ink);
    if (pinned) {
        // A pin's round head over the sheet's top corner, its needle below.
        HBRUSH red = CreateSolidBrush(RGB(210, 30, 30));
        HPEN dark = CreatePen(PS_SOLID, 1, RGB(120, 0, 0));
        HGDIOBJ oldBrush = SelectObject(dc, red);
        HGDIOBJ oldPen = SelectObject(dc, dark);
        // The ellipse bounds x 8..14 and y 0..6, which overlaps the sheet's top right corner.
        Ellipse(dc, 8, 0, 15, 7);
        MoveToEx(dc, 10, 6, nullptr);
        LineTo(dc, 7, 10);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(red);
        DeleteObject(dark);
    }
    // The original bitmap goes back into the DC before DeleteDC, so the drawn bitmap is no longer
    // selected and can be returned.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}
