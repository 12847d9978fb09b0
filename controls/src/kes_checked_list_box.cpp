/*
 * A list box whose items keep a check state in their item value and show a check-box bitmap in a
 * left column before the text. Column 0 is the text and column 1 the check column. The string-only
 * entry points add nothing, so items come in through AddItem or InsertItem with a check value.
 * Painting passes row and header callbacks to the base list's paint loop. A click in the check
 * column toggles the check at once instead of opening an editor.
 */
#include <kestro/kes_checked_list_box.h>

#include <algorithm>

#include "check_bitmaps.h"
#include "left_column_list.h"

// The check column starts 32 pixels wide, the size of one source cell of the check bitmap, so a
// full-size box just fits.
CKesCheckedListBox::CKesCheckedListBox() : leftColumnWidth_(32), leftColumnLabel_() {}
CKesCheckedListBox::CKesCheckedListBox(const CKesCheckedListBox& other) = default;
CKesCheckedListBox& CKesCheckedListBox::operator=(const CKesCheckedListBox& other) = default;
CKesCheckedListBox::~CKesCheckedListBox() = default;

CKesCheckedListBox* CKesCheckedListBox::NewKesCtrl(HWND parent, const char* windowName, RECT* rect,
                                                   unsigned short id) {
    auto* list = new CKesCheckedListBox();
    list->mCreateList(parent, windowName, rect, id);
    // The text column gets the list width minus 36; for example, a 200-pixel list gets a 164-pixel
    // text column.
    list->columnWidth_ = list->width_ - 36;
    return list;
}

int CKesCheckedListBox::AddItem(int check, const char* text, DWORD data) {
    return CKesListBox::AddItem(check, text, data);
}

int CKesCheckedListBox::InsertItem(int index, int check, const char* text, DWORD data) {
    return CKesListBox::InsertItem(index, check, text, data);
}

int CKesCheckedListBox::GetItemCheck(int index) {
    return static_cast<int>(mItemValue(index));
}

void CKesCheckedListBox::SetItemCheck(int index, int check) {
    mSetItemValue(index, check);
}

int CKesCheckedListBox::DeleteItem(UINT index) {
    return CKesListBox::DeleteItem(index);
}

// Adding, inserting or deleting by string alone is refused here: each of these calls returns 0 and
// changes nothing.
int CKesCheckedListBox::AddString(const char*) {
    return 0;
}

int CKesCheckedListBox::InsertString(int, const char*) {
    return 0;
}

int CKesCheckedListBox::DeleteString(UINT) {
    return 0;
}

int CKesCheckedListBox::SetColumnWidth(int column, int width) {
    return SetLeftColumnListWidth(column, width, columnWidth_, leftColumnWidth_);
}

int CKesCheckedListBox::SetColumnLabel(int column, const char* label) {
    if (column == 0) mCopyLabel(columnLabel_, label);
    if (column == 1) mCopyLabel(leftColumnLabel_, label);
    // Any other column number is ignored, and the result is 0 in every case.
    return 0;
}

// The edit cell comes from the check column width, the text column width and a limit worked out
// from the list width and the scroll bar width.
int CKesCheckedListBox::AdjustEditRect(int x, RECT* rect) {
    return LeftColumnListEditRect(x, rect, leftColumnWidth_, columnWidth_,
                                  LeftColumnListEditLimit(width_, mScrollBarWidth()));
}

void CKesCheckedListBox::BeginInPlaceItemEdit(RECT* rect) {
    if (editColumn_ == 0) {
        mOpenTextEditor(rect);
        return;
    }
    // The check toggles within the click; no edit stays open.
    const int item = editItem_;
    // Any non-zero check becomes 0 and 0 becomes 1, so a stored check of 2 toggles to 0.
    SetItemCheck(item, GetItemCheck(item) == 0 ? 1 : 0);
    // Setting both to -1 marks that no edit is open. OE_EDITENDED is then posted here rather than
    // sent.
    editItem_ = -1;
    editColumn_ = -1;
    mPostOwnerEvent(OE_EDITENDED);
}

void CKesCheckedListBox::mPaintCheckRow(CKesCheckedListBox* list, HDC dc, int index) {
    const int h = list->itemHeight_;
    const int left = list->leftColumnWidth_;
    // The box is square, as tall as the row but at most 32 pixels; for example, 20-pixel rows in a
    // 32-pixel column give side 20 and x = 6.
    const int side = std::min(h, 32);
    // A column narrower than the box clamps x to 0 instead of letting it go negative.
    const int x = std::max(0, (left - side) / 2);
    HBITMAP box = CheckBoxBitmap(list->GetItemCheck(index) != 0);
    if (box) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, box);
        SetStretchBltMode(dc, COLORONCOLOR);
        // The mask (right half) clears the box's place, the picture (left
        // half, on black) is laid into it; the row shows around the box.
        StretchBlt(dc, x, 0, side, side, source, 32, 0, 32, 32, SRCAND);
        StretchBlt(dc, x, 0, side, side, source, 0, 0, 32, 32, SRCPAINT);
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        RECT row;
        GetClipBox(dc, &row);
        row.left = 0;
        row.top = 0;
        FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    }
    // A null item text is drawn as an empty string.
    const char* text = list->GetItemText(index);
    list->mDrawRowText(dc, text ? text : "",
                       LeftColumnListTextCell(left, list->columnWidth_, list->mTextLimit(), h));
}

// The row width the base loop passes is not used here.
void CKesCheckedListBox::PaintRow(CKesListBox* base, HDC dc, int index, int) {
    mPaintCheckRow(static_cast<CKesCheckedListBox*>(base), dc, index);
}

// The check column's label goes in the left cell and the text column's label in the text cell.
void CKesCheckedListBox::PaintHeader(CKesListBox* base, HDC dc) {
    auto* list = static_cast<CKesCheckedListBox*>(base);
    RECT leftCell, textCell;
    LeftColumnListHeaderCells(list->leftColumnWidth_, list->columnWidth_, list->mHeaderHeight(),
                              list->mScrollBarWidth(), &leftCell, &textCell);
    list->mDrawHeaderCell(dc, leftCell, list->leftColumnLabel_);
    list->mDrawHeaderCell(dc, textCell, list->columnLabel_);
}

void CKesCheckedListBox::OnPaint(HWND window) {
    mPaintList(window, PaintRow, PaintHeader);
}
