#pragma once
// CKesCheckedListBox: a column list box (kes_list_box.h) with a check box per
// item in a narrow column on the left. The item's value is the check state
// (0 clear, non-zero set). In an editable list a click on the check box of the
// selected item toggles it and raises OE_EDITENDED (posted). Items are added
// with AddItem and removed with DeleteItem; the string operations do nothing.
//
// Columns are numbered by meaning: 0 the text, 1 the check box (leftmost).
#include <windows.h>

#include "kes_list_box.h"

class KESTRO_API CKesCheckedListBox : public CKesListBox {
public:
    CKesCheckedListBox();
    CKesCheckedListBox(const CKesCheckedListBox& other);
    CKesCheckedListBox& operator=(const CKesCheckedListBox& other);
    ~CKesCheckedListBox() override;

    static CKesCheckedListBox* NewKesCtrl(HWND parent, const char* windowName, RECT* rect, unsigned short id);

    int AddItem(int check, const char* text, DWORD data);
    int InsertItem(int index, int check, const char* text, DWORD data);
    // 0 when out of range.
    int GetItemCheck(int index);
    // Nothing when out of range; not repainted.
    void SetItemCheck(int index, int check);
    int DeleteItem(UINT index);
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(UINT index);
    // Column 0 at least 50, column 1 at least 16 pixels; 0 for a negative width.
    int SetColumnWidth(int column, int width);
    int SetColumnLabel(int column, const char* label);

protected:
    void OnPaint(HWND window) override;
    int AdjustEditRect(int x, RECT* rect) override;
    void BeginInPlaceItemEdit(RECT* rect) override;

    // The check box and the text of a row; shared with the to-do list.
    static void mPaintCheckRow(CKesCheckedListBox* list, HDC dc, int index);

    int leftColumnWidth_;
    char leftColumnLabel_[65];

private:
    static void PaintRow(CKesListBox* list, HDC dc, int index, int rowWidth);
    static void PaintHeader(CKesListBox* list, HDC dc);
};
