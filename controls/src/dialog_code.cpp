/*
 * Installs a comctl32 subclass that answers WM_GETDLGCODE with a fixed code, kept as the
 * subclass's reference data.
 */
#include "dialog_code.h"

#include <commctrl.h>

namespace {

const UINT_PTR kDialogCodeSubclass = 0x4B44;  // one per window

LRESULT CALLBACK DialogCodeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR id, DWORD_PTR code) {
    if (message == WM_GETDLGCODE) return static_cast<LRESULT>(code);
    // The subclass removes itself on WM_NCDESTROY, the window's last message, and still forwards
    // that message.
    if (message == WM_NCDESTROY) RemoveWindowSubclass(window, DialogCodeProc, id);
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

BOOL AnswerDialogCode(HWND window, UINT code) {
    if (!window) return FALSE;
    return SetWindowSubclass(window, DialogCodeProc, kDialogCodeSubclass, code);
}
