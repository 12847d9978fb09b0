/*
 * Wraps the GDI calls the accessory painters repeat. It offers a font factory with a fixed
 * character set, precision and quality, and a selection whose destructor restores the previous
 * object and deletes an owned one. It also offers a solid fill whose brush lives only for the
 * call.
 */
#include "accessories/gdi_objects.h"

HFONT CreateAccessoryFont(int height, int width, int weight, const char* face) {
    return CreateFontA(height, width, 0, 0, weight, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEVICE_PRECIS,
                       CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH, face ? face : "");
}

ScopedSelection::ScopedSelection(HDC dc, HGDIOBJ object, bool owned)
    : dc_(dc), object_(object), previous_(object ? SelectObject(dc, object) : nullptr), owned_(owned) {}

ScopedSelection::~ScopedSelection() {
    if (previous_) SelectObject(dc_, previous_);
    if (owned_ && object_) DeleteObject(object_);
}

void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}
