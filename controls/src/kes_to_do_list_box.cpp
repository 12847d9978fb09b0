/*
 * A checked list box with a third column that holds a date per item, packed into the item's data
 * word. Dates are edited in place with a date picker. BeginInPlaceItemEdit creates the picker when
 * the edit column is 2, and CloseDateEditor writes its date back and destroys it. Other columns
 * use the inherited editing. Painting reuses the checked row and header, then adds the date cell,
 * clipped at the list's text limit.
 */
#include <kestro/kes_image_list_box.h>
#include <kestro/kes_to_do_list_box.h>

#include <algorithm>
#include <commctrl.h>

#include <cstddef>
#include <cstdio>

#include "left_column_list.h"
#include "list_edit_callback.h"

CKesToDoListBox::CKesToDoListBox() : dateEditor_(nullptr), dateColumnWidth_(0), dateColumnLabel_() {}
CKesToDoListBox::CKesToDoListBox(const CKesToDoListBox& other) = default;
CKesToDoListBox& CKesToDoListBox::operator=(const CKesToDoListBox& other) = default;

CKesToDoListBox::~CKesToDoListBox() {
    // A picker still open is discarded without storing its date.
    CloseDateEditor(FALSE);
}

CKesToDoListBox* CKesToDoListBox::NewKesCtrl(HWND parent, const char* windowName, RECT* rect,
                                             unsigned short id) {
    auto* list = new CKesToDoListBox();
    list->mCreateList(parent, windowName, rect, id);
    list->columnWidth_ = 100;
    // The date column takes what is left of the width after mCreateList. For example, a width of
    // 300 gives 164.
    list->dateColumnWidth_ = list->width_ - 136;
    return list;
}

DWORD CKesToDoListBox::GetItemDate(int index) {
    // Out-of-range indexes read as 0, which unpacks to year, month and day 0.
    if (index < 0 || index >= GetCount()) return 0;
    return GetItemData(index);
}

void CKesToDoListBox::SetItemDate(int index, DWORD date) {
    SetItemData(index, date);
}

DWORD CKesToDoListBox::ConvertToDateData(SYSTEMTIME time) {
    // Year in the high 16 bits, month in bits 8 to 15, day in the low 8. For example, year 1,
    // month 2, day 3 gives 0x00010203.
    return (static_cast<DWORD>(time.wYear) << 16) | (static_cast<DWORD>(time.wMonth & 0xFF) << 8) |
           static_cast<DWORD>(time.wDay & 0xFF);
}

void CKesToDoListBox::ConvertToSysTime(DWORD date, SYSTEMTIME* time) {
    if (!time) return;
    time->wYear = static_cast<WORD>(date >> 16);
    time->wMonth = static_cast<WORD>((date >> 8) & 0xFF);
    time->wDay = static_cast<WORD>(date & 0xFF);
}

int CKesToDoListBox::SetColumnWidth(int column, int width) {
    if (!SetLeftColumnListWidth(column, width, columnWidth_, leftColumnWidth_)) return 0;
    // Columns 0 and 1 go through the shared helper. The date column is kept at 32 pixels or more.
    // Other column numbers change nothing and still return 1.
    if (column == 2) dateColumnWidth_ = std::max(width, 32);
    return 1;
}

int CKesToDoListBox::SetColumnLabel(int column, const char* label) {
    if (column == 0) mCopyLabel(columnLabel_, label);
    if (column == 1) mCopyLabel(leftColumnLabel_, label);
    if (column == 2) mCopyLabel(dateColumnLabel_, label);
    // Returns 0 for every column.
    return 0;
}

int CKesToDoListBox::AdjustEditRect(int x, RECT* rect) {
    const int left = leftColumnWidth_;
    const int text = columnWidth_;
    const int limit = LeftColumnListEditLimit(width_, mScrollBarWidth());
    // A click in the left column gives an empty rectangle and 1, so no text editor opens.
    if (x > 0 && x < left) {
        rect->left = rect->right = 0;
        return 1;
    }
    int column;
    // For example, with left 16 and text 100, x = 50 gives 18 to 116 and column 0. Any other x
    // picks the date column.
    if (x > left && x < left + text) {
        rect->left = left + 2;
        rect->right = left + text;
        column = 0;
    } else {
        rect->left = left + text + 2;
        rect->right = left + text + dateColumnWidth_;
        column = 2;
    }
    // Clipped so the editor never runs under the scroll bar or past the frame.
    rect->right = std::min(static_cast<int>(rect->right), limit);
    return column;
}

void CKesToDoListBox::BeginInPlaceItemEdit(RECT* rect) {
    if (editColumn_ != 2) {
        CKesCheckedListBox::BeginInPlaceItemEdit(rect);
        return;
    }
    // The picker is a child of the list, placed on the rectangle AdjustEditRect gave.
    CKesStdDateTime* picker = CKesStdDateTime::NewKesStdCtrl(window_, rect, WS_CHILD | WS_VISIBLE | WS_BORDER, 0);
    if (!picker->GetWindowHandle()) {
        delete picker;
        // Creation failed, so the edit state is reset and nothing is left open.
        editItem_ = -1;
        editColumn_ = -1;
        return;
    }
    dateEditor_ = picker;
    // The list itself is the user value, so losing focus ends the edit through the list's own
    // handler.
    picker->AddOwnerHandler(OE_KILLFOCUS, ListEditFocusLost(), reinterpret_cast<LONG_PTR>(this));
    SYSTEMTIME time = {};
    ConvertToSysTime(GetItemDate(editItem_), &time);
    picker->SetTime(&time);
    picker->SetFocus();
}

void CKesToDoListBox::EndInPlaceItemEdit(BOOL commit) {
    // Both checks run, so a picker or a text editor still open is closed even when editColumn_ no
    // longer says so.
    if (editColumn_ == 2 || dateEditor_) CloseDateEditor(commit);
    if (editColumn_ == 0 || editor_) CKesListBox::EndInPlaceItemEdit(commit);
}

void CKesToDoListBox::CloseDateEditor(BOOL commit) {
    CKesStdDateTime* picker = dateEditor_;
    if (!picker) return;
    if (commit && editItem_ >= 0) {
        // Only a date the picker really holds is stored.
        SYSTEMTIME time = {};
        // A picker with no date, or year 0, leaves the stored date unchanged.
        if (picker->GetTime(&time) == GDT_VALID && time.wYear != 0) {
            SetItemData(editItem_, ConvertToDateData(time));
        }
    }
    // Cleared before destroying, so a reentrant close during destruction finds nothing and
    // returns.
    dateEditor_ = nullptr;
    picker->DestroyKesStdCtrl();
    delete picker;
}

void CKesToDoListBox::PaintRow(CKesListBox* base, HDC dc, int index, int) {
    auto* list = static_cast<CKesToDoListBox*>(base);
    mPaintCheckRow(list, dc, index);
    const int left = list->leftColumnWidth_;
    const int limit = list->mTextLimit();
    const int textRight = std::min(left + list->columnWidth_, limit);
    // Once the text column reaches the limit, there is no room left for the date.
    if (textRight >= limit) return;
    const DWORD date = list->GetItemData(index);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d/%02d/%02d", static_cast<int>(date >> 16),
                  static_cast<int>((date >> 8) & 0xFF), static_cast<int>(date & 0xFF));
    // For example, left 16, text 100, date 164, limit 280 gives 122 to 280, since 283 is clipped.
    RECT rect = {left + list->columnWidth_ + 6, 0,
                 std::min(left + list->columnWidth_ + list->dateColumnWidth_ + 3, limit), list->itemHeight_};
    list->mDrawRowText(dc, text, rect);
}

void CKesToDoListBox::PaintHeader(CKesListBox* base, HDC dc) {
    auto* list = static_cast<CKesToDoListBox*>(base);
    const int left = list->leftColumnWidth_;
    const int bottom = list->mHeaderHeight() + 2;
    const int limit = list->mTextLimit();
    list->mDrawHeaderCell(dc, RECT{2, 2, left + 2, bottom}, list->leftColumnLabel_);
    const int textRight = std::min(left + 2 + list->columnWidth_, limit);
    list->mDrawHeaderCell(dc, RECT{left + 2, 2, textRight, bottom}, list->columnLabel_);
    // The date cell is drawn only when the text cell ends before the limit.
    if (textRight < limit) {
        list->mDrawHeaderCell(dc, RECT{textRight, 2, std::min(textRight + list->dateColumnWidth_, limit), bottom},
                              list->dateColumnLabel_);
    }
}

void CKesToDoListBox::OnPaint(HWND window) {
    mPaintList(window, PaintRow, PaintHeader);
}

// The to-do list's members follow the checked list's, in this order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct KesToDoListBoxLayoutCheck : CKesToDoListBox {
    static void Check() {
        // These are compile-time checks; Check does nothing at run time.
        static_assert(offsetof(KesToDoListBoxLayoutCheck, dateEditor_) == sizeof(CKesCheckedListBox));
        static_assert(sizeof(CKesCheckedListBox) == sizeof(CKesImageListBox));
#if defined(__i386__)
        // On 32-bit x86, the offsets must match these exact values.
        static_assert(offsetof(KesToDoListBoxLayoutCheck, leftColumnWidth_) == 0xB0);
        static_assert(offsetof(KesToDoListBoxLayoutCheck, leftColumnLabel_) == 0xB4);
        static_assert(offsetof(KesToDoListBoxLayoutCheck, dateEditor_) == 0xF8);
        static_assert(offsetof(KesToDoListBoxLayoutCheck, dateColumnLabel_) == 0x100);
        static_assert(sizeof(CKesToDoListBox) == 0x144);
#endif
    }
};
#pragma GCC diagnostic pop
