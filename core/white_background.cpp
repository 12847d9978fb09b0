/*
 * Answers every control-colour message with the stock white brush; for static texts it first sets
 * a white text background on the device context in wParam, then falls through to the shared
 * return.
 */
#include "core/white_background.h"

bool PaintControlsWhite(UINT message, WPARAM wParam, INT_PTR* result) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
        [[fallthrough]];
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORMSGBOX:
        *result = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
        return true;
    default:
        return false;
    }
}
