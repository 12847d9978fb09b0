/*
 * Stores a bitmap handle in each item's value slot of the base list and paints each row as a
 * picture in a left column, followed by the item's text. AddItem, InsertItem and SetItemImage cast
 * the handle into that slot, and GetItemImage casts it back. Column 0 is the text column and
 * column 1 is the picture column, for labels, widths and in-place edits. OnPaint hands the base
 * paint loop this class's row and header painters.
 */
#include <kestro/kes_image_list_box.h>

#include <algorithm>

#include "left_column_list.h"

CKesImageListBox::CKesImageListBox() : leftColumnWidth_(32), leftColumnLabel_() {}
CKesImageListBox::CKesImageListBox(const CKesImageListBox& other) = default;
CKesImageListBox& CKesImageListBox::operator=(const CKesImageListBox& other) = default;
CKesImageListBox::~CKesImageListBox() = default;

CKesImageListBox* CKesImageListBox::NewKesCtrl(HWND parent, const char* windowName, RECT* rect,
                                               unsigned short id) {
    auto* list = new CKesImageListBox();
    list->mCreateList(parent, windowName, rect, id);
    // Runs after mCreateList, which set the text column to width_ - 4. Here it becomes width_ -
    // 36, so a list 200 px wide gets a 164 px text column beside the default 32 px picture column.
    list->columnWidth_ = list->width_ - 36;
    return list;
}

int CKesImageListBox::AddItem(HBITMAP image, const char* text, DWORD data) {
    return CKesListBox::AddItem(reinterpret_cast<LONG_PTR>(image), text, data);
}

int CKesImageListBox::InsertItem(int index, HBITMAP image, const char* text, DWORD data) {
    return CKesListBox::InsertItem(index, reinterpret_cast<LONG_PTR>(image), text, data);
}

HBITMAP CKesImageListBox::GetItemImage(int index) {
    return reinterpret_cast<HBITMAP>(mItemValue(index));
}

int CKesImageListBox::SetItemImage(int index, HBITMAP image) {
    return mSetItemValue(index, reinterpret_cast<LONG_PTR>(image));
}

int CKesImageListBox::DeleteItem(UINT index) {
    return CKesListBox::DeleteItem(index);
}

// The string-only calls add, insert or delete nothing and return 0. Items come in only through
// AddItem or InsertItem with a bitmap.
int CKesImageListBox::AddString(const char*) {
    return 0;
}

int CKesImageListBox::InsertString(int, const char*) {
    return 0;
}

int CKesImageListBox::DeleteString(UINT) {
    return 0;
}

int CKesImageListBox::SetColumnWidth(int column, int width) {
    return SetLeftColumnListWidth(column, width, columnWidth_, leftColumnWidth_);
}

int CKesImageListBox::SetColumnLabel(int column, const char* label) {
    // Columns other than 0 and 1 change no label and still return 0.
    if (column == 0) mCopyLabel(columnLabel_, label);
    if (column == 1) mCopyLabel(leftColumnLabel_, label);
    return 0;
}

int CKesImageListBox::AdjustEditRect(int x, RECT* rect) {
    return LeftColumnListEditRect(x, rect, leftColumnWidth_, columnWidth_,
                                  LeftColumnListEditLimit(width_, mScrollBarWidth()));
}

void CKesImageListBox::BeginInPlaceItemEdit(RECT* rect) {
    // Only the text column opens an editor.
    if (editColumn_ == 0) {
        mOpenTextEditor(rect);
        return;
    }
    // The picture is not editable: the edit closes at once.
    editItem_ = -1;
    editColumn_ = -1;
}

void CKesImageListBox::PaintRow(CKesListBox* base, HDC dc, int index, int rowWidth) {
    // mPaintList passes its own object, and only this class's OnPaint hands it this painter, so
    // the cast matches the object.
    auto* list = static_cast<CKesImageListBox*>(base);
    const int h = list->itemHeight_;
    const int left = list->leftColumnWidth_;
    // Centres a square the height of the row in the picture column. With left 32 and h 12, x is
    // 10. A column narrower than the row puts the picture at 0.
    const int x = std::max(0, (left - h) / 2);
    HBITMAP image = list->GetItemImage(index);
    BITMAP info = {};
    // A null handle, a handle that is not a bitmap, or a failed size query paints the whole row
    // dark grey in place of the picture.
    if (image && GetObjectType(image) == OBJ_BITMAP && GetObjectA(image, sizeof(info), &info)) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, image);
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, x, 0, h, h, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    } else {
        RECT row = {0, 0, rowWidth, h};
        FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    }
    const char* text = list->GetItemText(index);
    list->mDrawRowText(dc, text ? text : "",
                       LeftColumnListTextCell(left, list->columnWidth_, list->mTextLimit(), h));
}

void CKesImageListBox::PaintHeader(CKesListBox* base, HDC dc) {
    auto* list = static_cast<CKesImageListBox*>(base);
    RECT leftCell, textCell;
    LeftColumnListHeaderCells(list->leftColumnWidth_, list->columnWidth_, list->mHeaderHeight(),
                              list->mScrollBarWidth(), &leftCell, &textCell);
    list->mDrawHeaderCell(dc, leftCell, list->leftColumnLabel_);
    list->mDrawHeaderCell(dc, textCell, list->columnLabel_);
}

void CKesImageListBox::OnPaint(HWND window) {
    mPaintList(window, PaintRow, PaintHeader);
}
