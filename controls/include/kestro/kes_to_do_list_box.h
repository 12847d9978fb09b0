#pragma once
// CKesToDoListBox: a checked list box (kes_checked_list_box.h) with a date per
// item in a column right of the text, shown as year/month/day and edited in
// place with a date-time picker. The date lives packed in the item's data word:
// year in bits 31-16, month in bits 15-8, day in bits 7-0.
//
// Columns are numbered by meaning: 0 the text, 1 the check box, 2 the date.
#include <windows.h>

#include "kes_checked_list_box.h"
#include "kes_std_date_time.h"

class KESTRO_API CKesToDoListBox : public CKesCheckedListBox {
public:
    CKesToDoListBox();
    CKesToDoListBox(const CKesToDoListBox& other);
    CKesToDoListBox& operator=(const CKesToDoListBox& other);
    ~CKesToDoListBox() override;

    static CKesToDoListBox* NewKesCtrl(HWND parent, const char* windowName, RECT* rect, unsigned short id);

    // The packed date; 0 when out of range.
    DWORD GetItemDate(int index);
    // Nothing when out of range; not repainted.
    void SetItemDate(int index, DWORD date);
    // Packs year, month and day; the other fields are ignored.
    DWORD ConvertToDateData(SYSTEMTIME time);
    // Writes year, month and day; the other fields are left as they are.
    void ConvertToSysTime(DWORD date, SYSTEMTIME* time);
    // Column 0 at least 50, 1 at least 16, 2 at least 32 pixels.
    int SetColumnWidth(int column, int width);
    int SetColumnLabel(int column, const char* label);

protected:
    void OnPaint(HWND window) override;
    int AdjustEditRect(int x, RECT* rect) override;
    void BeginInPlaceItemEdit(RECT* rect) override;
    void EndInPlaceItemEdit(BOOL commit) override;

    CKesStdDateTime* dateEditor_;
    int dateColumnWidth_;
    char dateColumnLabel_[65];

private:
    void CloseDateEditor(BOOL commit);
    static void PaintRow(CKesListBox* list, HDC dc, int index, int rowWidth);
    static void PaintHeader(CKesListBox* list, HDC dc);
};
