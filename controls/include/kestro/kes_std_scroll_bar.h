#pragma once
// CKesStdScrollBar: a wrapped scroll bar control ("SCROLLBAR"). It is not
// subclassed: it reports no events, and its owner hears the bar's WM_VSCROLL
// or WM_HSCROLL as usual. Every operation acts on the control itself (SB_CTL).
#include <windows.h>

#include "kes_std_ctrl.h"

class KESTRO_API CKesStdScrollBar : public CKesStdCtrl {
public:
    CKesStdScrollBar();
    CKesStdScrollBar(const CKesStdScrollBar& other);
    CKesStdScrollBar& operator=(const CKesStdScrollBar& other);
    ~CKesStdScrollBar() override;

    // Creates the bar with the complete window style at the rectangle (the
    // parent's client coordinates); range, page and position start at 0.
    static CKesStdScrollBar* NewKesStdCtrl(HWND parent, RECT* rect, DWORD style, unsigned short id);

    int GetScrollPos();
    // Returns the resulting position.
    int SetScrollPos(int pos, BOOL redraw);
    void GetScrollRange(int* min, int* max);
    void SetScrollRange(int min, int max, BOOL redraw);
    int GetScrollPage();
    void SetScrollPage(int page, BOOL redraw);
    void ShowScrollBar(BOOL show);
    int EnableScrollBar(UINT arrows);
    // Applies every field of the structure (its size and mask are replaced);
    // returns the resulting position.
    int SetScrollInfo(SCROLLINFO* info, BOOL redraw);
    int GetScrollInfo(SCROLLINFO* info, UINT mask);
    // The largest position at which a full page still fits: max - page - min + 1.
    int GetScrollLimit();
};
