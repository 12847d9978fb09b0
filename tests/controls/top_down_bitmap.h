#pragma once
#include <windows.h>

// The header of a 32-bit, top-down device-independent bitmap of this size,
// so that pixel (x, y) is element y * width + x.
BITMAPINFO TopDown32BitInfo(int width, int height);
