#pragma once
// CKesImageListBox: a column list box (kes_list_box.h) with a picture per item
// in a narrow column on the left. The item's value is the bitmap handle, which
// stays with the caller and is never deleted by the list. Items are added with
// AddItem and removed with DeleteItem; the string operations do nothing.
//
// Columns are numbered by meaning: 0 the text, 1 the picture (leftmost).
#include <windows.h>

#include "kes_list_box.h"

class KESTRO_API CKesImageListBox : public CKesListBox {
public:
    CKesImageListBox();
    CKesImageListBox(const CKesImageListBox& other);
    CKesImageListBox& operator=(const CKesImageListBox& other);
    ~CKesImageListBox() override;

    static CKesImageListBox* NewKesCtrl(HWND parent, const char* windowName, RECT* rect, unsigned short id);

    int AddItem(HBITMAP image, const char* text, DWORD data);
    int InsertItem(int index, HBITMAP image, const char* text, DWORD data);
    // Null when out of range.
    HBITMAP GetItemImage(int index);
    // -1 when out of range, else 0; not repainted.
    int SetItemImage(int index, HBITMAP image);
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

    int leftColumnWidth_;
    char leftColumnLabel_[65];

private:
    static void PaintRow(CKesListBox* list, HDC dc, int index, int rowWidth);
    static void PaintHeader(CKesListBox* list, HDC dc);
};
