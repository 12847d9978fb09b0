#pragma once
// The memo list's small pictures, drawn in code: a sheet of paper for a
// memo, a red pin for a pinned one (16 x 16, on the window colour).
#include <windows.h>

HBITMAP DrawMemoPicture(bool pinned);
