/*
 * Helpers the control base classes share: they decode mouse and scroll parameters, change window
 * styles, destroy windows and rebuild a control's owner-handler table.
 */
#include "control_window.h"

#include "owner_handlers.h"
#include "system_error.h"

POINT ControlMousePoint(LPARAM lParam) {
    POINT point;
    point.x = LOWORD(lParam);
    point.y = HIWORD(lParam);
    return point;
}

UINT ControlScrollPosition(WPARAM wParam) {
    // The high word is cast to short first, so 0xFFFF becomes -1 and then 0xFFFFFFFF as a UINT.
    return static_cast<UINT>(static_cast<short>(HIWORD(wParam)));
}

LONG ChangeControlStyle(HWND window, DWORD style, UINT replace) {
    LONG previous = GetWindowLongA(window, GWL_STYLE);
    LONG next = replace ? static_cast<LONG>(style) : static_cast<LONG>(style) | previous;
    SetWindowLongA(window, GWL_STYLE, next);
    return previous;
}

void DestroyControlWindow(HWND window) {
    if (!DestroyWindow(window)) DiscardSystemErrorText();
}

void ReplaceOwnerHandlers(OwnerHandler*& table, UINT& count, const WORD* codes, UINT codeCount) {
    // The old table is freed and the count is zeroed before the new table is allocated.
    ClearOwnerHandlers(table, count);
    table = AllocOwnerHandlers(codes, codeCount, &count);
}

void ClearOwnerHandlers(OwnerHandler*& table, UINT& count) {
    FreeOwnerHandlers(table);
    table = nullptr;
    count = 0;
}
