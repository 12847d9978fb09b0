#pragma once
// The two check-box bitmaps of the library, loaded on first use and kept for
// the life of the process.
#include <windows.h>

// The checked (non-zero) or empty box; null when it cannot be loaded.
HBITMAP CheckBoxBitmap(bool checked);
