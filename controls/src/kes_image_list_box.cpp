#include <kestro/kes_image_list_box.h>

#include <algorithm>

CKesImageListBox::CKesImageListBox() : leftColumnWidth_(32), leftColumnLabel_() {}
CKesImageListBox::CKesImageListBox(const CKesImageListBox& other) = default;
CKesImageListBox& CKesImageListBox::operator=(const CKesImageListBox& other) = default;
CKesImageListBox::~CKesImageListBox() = default;

CKesImageListBox* CKesImageListBox::NewKesCtrl(HWND parent, const char* windowName, RECT* rect,
                                               unsigned short id) {
    auto* list = new CKesImageListBox();
    list->mCreateList(parent, windowName, rect, id);
    list->columnWidth_ = list->width_ - 36;
    list->leftColumnWidth_ = 32;
    list->leftColumnLabel_[0] = '\0';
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
    if (width < 0) return 0;
    if (column == 0) columnWidth_ = std::max(width, 50);
    if (column == 1) leftColumnWidth_ = std::max(width, 16);
    return 1;
}

int CKesImageListBox::SetColumnLabel(int column, const char* label) {
    if (column == 0) mCopyLabel(columnLabel_, label);
    if (column == 1) mCopyLabel(leftColumnLabel_, label);
    return 0;
}

int CKesImageListBox::AdjustEditRect(int x, RECT* rect) {
    const int bar = mScrollBarWidth();
    const int limit = bar > 0 ? width_ - bar : width_ - 2;
    if (x > 0 && x < leftColumnWidth_) {
        rect->left = rect->right = 0;
        return 1;
    }
    rect->left = leftColumnWidth_;
    rect->right = std::min(leftColumnWidth_ + columnWidth_ - 2, limit);
    return 0;
}

void CKesImageListBox::BeginInPlaceItemEdit(RECT* rect) {
    if (editColumn_ == 0) {
        mOpenTextEditor(rect);
        return;
    }
    // The picture is not editable: the edit closes at once.
    editItem_ = -1;
    editColumn_ = -1;
}

void CKesImageListBox::PaintRow(CKesListBox* base, HDC dc, int index, int rowWidth) {
    auto* list = static_cast<CKesImageListBox*>(base);
    const int h = list->itemHeight_;
    const int left = list->leftColumnWidth_;
    const int x = std::max(0, (left - h) / 2);
    HBITMAP image = list->GetItemImage(index);
    BITMAP info = {};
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
    RECT rect = {left + 3, 0, std::min(left + list->columnWidth_, list->mTextLimit()), h};
    list->mDrawRowText(dc, text ? text : "", rect);
}

void CKesImageListBox::PaintHeader(CKesListBox* base, HDC dc) {
    auto* list = static_cast<CKesImageListBox*>(base);
    const int left = list->leftColumnWidth_;
    const int bottom = list->mHeaderHeight() + 2;
    const int bar = list->mScrollBarWidth();
    list->mDrawHeaderCell(dc, RECT{2, 2, left + 2, bottom}, list->leftColumnLabel_);
    list->mDrawHeaderCell(dc, RECT{left + 2, 2, left + 2 + list->columnWidth_ - (bar > 0 ? bar - 2 : 0), bottom},
                          list->columnLabel_);
}

void CKesImageListBox::OnPaint(HWND window) {
    mPaintList(window, PaintRow, PaintHeader);
}
