/*
 * Loads the pictures and the panel brush of one skin's row from the program's resources when
 * constructed and frees them when destroyed. Paint uses one memory DC to tile the pattern over the
 * area and then lay the two strips and the system-button frame over it, each through its mask. A
 * picture that fails to load stays null; SizeOf reports it as 0×0, so Paint skips it.
 */
#include "core/launcher_skin.h"

#include <initializer_list>

namespace {

HBITMAP LoadPicture(HINSTANCE instance, int id) {
    return static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info = {};
    // A null or unreadable handle gives 0×0, which every caller treats as "draw nothing".
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

// The mask with OR, then the picture with AND, both at the picture's size:
// the surface shows through wherever the mask is black.
void DrawOver(HDC dc, HDC memory, POINT at, HBITMAP picture, HBITMAP mask) {
    SIZE size = SizeOf(picture);
    // The size comes from the picture alone, so the mask is drawn at the picture's size.
    if (size.cx <= 0 || size.cy <= 0 || !mask) return;
    HGDIOBJ old = SelectObject(memory, mask);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, memory, 0, 0, SRCPAINT);
    SelectObject(memory, picture);
    BitBlt(dc, at.x, at.y, size.cx, size.cy, memory, 0, 0, SRCAND);
    // The old bitmap goes back into the memory DC so that both pictures can later be deleted; GDI
    // cannot delete a bitmap that is still selected into a DC.
    SelectObject(memory, old);
}

}  // namespace

// row_ is declared first in the class, so it is set before any load below reads its resource
// numbers; moving it further down would make the loads read an unset reference.
LauncherSkin::LauncherSkin(int skin, HINSTANCE instance)
    : row_(SkinRowOf(skin)),
      pattern_(LoadPicture(instance, row_.pattern)),
      strip_(LoadPicture(instance, row_.stripFirst)),
      stripMask_(LoadPicture(instance, row_.stripSecond)),
      frame_(LoadPicture(instance, row_.frameFirst)),
      frameMask_(LoadPicture(instance, row_.frameSecond)),
      button_(LoadPicture(instance, row_.buttonBackground)),
      sysBtn1_(LoadPicture(instance, row_.sysBtn1Background)),
      sysBtn2_(LoadPicture(instance, row_.sysBtn2Background)),
      panel_(CreateSolidBrush(row_.panelColour)) {}

LauncherSkin::~LauncherSkin() {
    for (HBITMAP bitmap : {pattern_, strip_, stripMask_, frame_, frameMask_, button_, sysBtn1_, sysBtn2_})
        if (bitmap) DeleteObject(bitmap);
    if (panel_) DeleteObject(panel_);
}

void LauncherSkin::Paint(HDC dc, const RECT& area) const {
    HDC memory = CreateCompatibleDC(dc);
    SIZE tile = SizeOf(pattern_);
    // A picture that failed to load has no size: tiling it would never end.
    if (tile.cx > 0 && tile.cy > 0) {
        HGDIOBJ old = SelectObject(memory, pattern_);
        // The tiles start at (0, 0) whatever area.left and area.top are. With a 224×152 area and a
        // 32×32 tile, this gives 7 columns and 5 rows, and the last row is clipped at 152.
        for (int x = 0; x < area.right; x += tile.cx)
            for (int y = 0; y < area.bottom; y += tile.cy) BitBlt(dc, x, y, tile.cx, tile.cy, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
    }
    // The strips and frame come after the tiling so they end up on top of the pattern.
    DrawOver(dc, memory, kUpperStripAt, strip_, stripMask_);
    DrawOver(dc, memory, kLowerStripAt, strip_, stripMask_);
    DrawOver(dc, memory, kSystemFrameAt, frame_, frameMask_);
    DeleteDC(memory);
}
