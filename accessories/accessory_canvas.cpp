/*
 * Creates and frees the off-screen bitmap and the memory device context it is selected into.
 * Creating first frees any canvas that already exists, and each handle is set back to null once it
 * is freed.
 */
#include "accessories/accessory_canvas.h"

bool AccessoryCanvas::CreateCanvas(HWND window, int width, int height) {
    DeleteCanvas();
    HDC screen = GetDC(window);
    if (!screen) return false;
    canvasDC = CreateCompatibleDC(screen);
    canvasBitmap = canvasDC ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    ReleaseDC(window, screen);
    if (!canvasBitmap) {
        DeleteCanvas();
        return false;
    }
    previousBitmap = SelectObject(canvasDC, canvasBitmap);
    return true;
}

void AccessoryCanvas::DeleteCanvas() {
    // The original bitmap goes back in first, because DeleteObject does not free a bitmap that is
    // still selected into a device context.
    if (canvasDC && previousBitmap) SelectObject(canvasDC, previousBitmap);
    previousBitmap = nullptr;
    if (canvasBitmap) DeleteObject(canvasBitmap);
    canvasBitmap = nullptr;
    if (canvasDC) DeleteDC(canvasDC);
    canvasDC = nullptr;
}
