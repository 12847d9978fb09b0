#pragma once
// The shared base of the accessory surfaces: the shown content's mode, the
// contents' state and the off-screen canvas the content is painted into
// before it is copied to the screen in one block.
#include <windows.h>

#include "accessories/accessory_contents.h"
#include "accessories/accessory_mode.h"

class AccessoryCanvas {
public:
    AccessoryCanvas() = default;
    virtual ~AccessoryCanvas() = default;
    AccessoryCanvas(const AccessoryCanvas&) = delete;
    AccessoryCanvas& operator=(const AccessoryCanvas&) = delete;

    // Asks for a repaint of the surface.
    virtual void Invalidate() = 0;
    virtual void SetMode(AccessoryMode newMode) = 0;
    virtual AccessoryMode GetMode() { return mode; }
    // Paints the current content into `dc`.
    virtual void Draw(HDC dc) = 0;

    AccessoryContents& Contents() { return contents; }

protected:
    // Creates the canvas compatible with `window`'s screen; false on failure.
    bool CreateCanvas(HWND window, int width, int height);
    void DeleteCanvas();

    AccessoryMode mode = kAnalogClock;
    AccessoryContents contents;
    HBITMAP canvasBitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    HDC canvasDC = nullptr;
};
