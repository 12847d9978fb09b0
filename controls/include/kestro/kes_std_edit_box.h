#pragma once
// CKesStdEditBox: a wrapped edit control ("EDIT"). It reports losing the
// keyboard focus as OE_KILLFOCUS. Enter gives the focus back to the parent;
// Escape empties the text and does the same. Its first text is "KesStdCtrl",
// which the owner replaces.
#include <windows.h>

#include "kes_std_ctrl.h"

class KESTRO_API CKesStdEditBox : public CKesStdCtrl {
public:
    CKesStdEditBox();
    CKesStdEditBox(const CKesStdEditBox& other);
    CKesStdEditBox& operator=(const CKesStdEditBox& other);
    ~CKesStdEditBox() override;

    // Creates the edit box with the complete window style at the rectangle
    // (the parent's client coordinates).
    static CKesStdEditBox* NewKesStdCtrl(HWND parent, RECT* rect, DWORD style, unsigned short id);

    // Selects the whole text (posted); the arguments are not used.
    void SetSel(int, int, int);
    // Limits the text to `limit` characters (posted).
    void SetLimitText(UINT limit);

protected:
    void OnKillFocus(HWND next) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
};
