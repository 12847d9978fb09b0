/*
 * Wraps the standard edit control the same way as the date picker: a subclassed child raising a
 * lost-focus owner event, with Enter and Escape handled in common. Selection and text-limit
 * changes are posted rather than sent, and are skipped when there is no window.
 */
#include <kestro/kes_std_edit_box.h>

namespace {
const WORD kEditEvents[] = {OE_KILLFOCUS};
}

CKesStdEditBox::CKesStdEditBox() {
    mCreateHandlers(kEditEvents, 1);
}

CKesStdEditBox::CKesStdEditBox(const CKesStdEditBox& other) = default;
CKesStdEditBox& CKesStdEditBox::operator=(const CKesStdEditBox& other) = default;

CKesStdEditBox::~CKesStdEditBox() {
    if (window_ && IsWindow(window_)) {
        // The window procedure is restored before the window goes, as in the date picker.
        if (subclassed_) mSetSubClass(FALSE);
        DestroyWindow(window_);
        window_ = nullptr;
    }
    mFreeHandlers();
}

CKesStdEditBox* CKesStdEditBox::NewKesStdCtrl(HWND parent, RECT* rect, DWORD style, unsigned short id) {
    auto* edit = new CKesStdEditBox();
    if (edit->mConstruct(parent, "EDIT", style, id, rect)) edit->mSetSubClass(TRUE);
    return edit;
}

void CKesStdEditBox::SetSel(int, int, int) {
    // Selects the whole text.
    if (window_) PostMessageA(window_, EM_SETSEL, 0, -1);
}

void CKesStdEditBox::SetLimitText(UINT limit) {
    // Posted, so it takes effect after messages already queued for the edit.
    if (window_) PostMessageA(window_, EM_LIMITTEXT, limit, 0);
}

void CKesStdEditBox::OnKillFocus(HWND) {
    mPostOwnerEvent(OE_KILLFOCUS);
}

void CKesStdEditBox::OnKeyDown(UINT key, UINT, UINT) {
    mHandleEnterAndEscape(key);
}
