#pragma once
// Where a tool window opens: the place and size the user left it at, kept in
// the tool's settings section ("WndPosX", "WndPosY", "WndWidth",
// "WndHeight", "WndMax"), brought back onto the work area when it lies off
// the screen (a monitor removed, a smaller display).
#include <windows.h>

#include <string>

class ToolSite;

// The window rectangle moved (and shrunk, when larger) so that it lies whole
// in `work`; a rectangle inside is kept as it is. At least `minimum` wide and
// high.
RECT PlaceOnWorkArea(const RECT& window, const RECT& work, SIZE minimum);

struct ToolWindowPlace {
    RECT rect;
    bool maximised = false;
};

// The stored place, or `fallback` (in the middle of the primary work area)
// for keys that are missing; on the work area of the monitor nearest to it.
ToolWindowPlace ReadToolWindowPlace(ToolSite& site, SIZE fallback, SIZE minimum);
// Stores the window's normal place and whether it is maximised.
void WriteToolWindowPlace(ToolSite& site, HWND window);
