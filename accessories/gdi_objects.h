#pragma once
// Small GDI helpers for the accessory painters: the fonts they all use and a
// selection that puts the previous object back (and deletes its own) when it
// goes out of scope.
#include <windows.h>

// Shift-JIS, draft quality, variable pitch; an empty face picks the system's
// default face for the character set.
HFONT CreateAccessoryFont(int height, int width, int weight, const char* face = "");

class ScopedSelection {
public:
    // Takes ownership of `object` (deleted at the end) unless `owned` is false.
    ScopedSelection(HDC dc, HGDIOBJ object, bool owned = true);
    ~ScopedSelection();
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ previous_;
    bool owned_;
};

// A solid pen of that width and colour, selected for the scope.
inline HGDIOBJ SolidPen(int width, COLORREF colour) { return CreatePen(PS_SOLID, width, colour); }

void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
