/*
 * Implements the base owner-drawn list control. It is a window hooked through ListWindowProc, with
 * a KesListItems store, a vertical scroll bar child and, while an item is edited, an edit box
 * child. curSel_ is an absolute item index, topIndex_ the first item shown, and focusRow_ a row
 * counted from topIndex_; editItem_ and editColumn_ are -1 when no edit is open. Item changes
 * shift these indexes so they stay with their items, then repaint and resize the scroll bar.
 * Selection changes and edit endings ask the owner first, and a zero reply refuses them.
 * mPaintList double-buffers the painting and calls row and header painters that a derived list can
 * replace.
 */
#include <kestro/kes_list_box.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "bounded_text.h"
#include "list_edit_callback.h"
#include "list_items.h"

namespace {

// The owner events this list registers handlers for in its constructor.
const WORD kListEvents[] = {OE_SETFOCUS, OE_LDBLCLK,   OE_DROPFILES,  OE_SELCHANGING, OE_SELCHANGED,
                            OE_SELCLEARING, OE_EDITBEGIN, OE_EDITENDING, OE_EDITENDED};
// Also the colour of the dotted lines drawn between rows.
const COLORREF kInactiveSelection = RGB(221, 221, 221);
// Item text is capped at this many characters, both when copied in and when read back.
const int kMaxItemText = 255;
const int kMaxLabel = 64;

// The framework's class procedure, which ListWindowProc hands messages on to.
WNDPROC g_listClassProc = nullptr;

// The list whose edit is being ended on this thread: an owner callback that
// ends the same edit again from inside finds it already ending.
thread_local const CKesListBox* t_endingEdit = nullptr;

}  // namespace

OwnerCallback ListEditFocusLost() {
    // Both take one pointer-sized argument and return a 32-bit value, so the
    // editor calls the list's own function directly (and posts its address).
    return reinterpret_cast<OwnerCallback>(reinterpret_cast<void (*)()>(&CKesListBox::KilledEditFocus));
}

// Starts with no selection, no open edit, the first item on top and 12 px rows.
CKesListBox::CKesListBox()
    : scrollBar_(nullptr),
      editor_(nullptr),
      curSel_(-1),
      focusRow_(-1),
      topIndex_(0),
      editable_(0),
      items_(nullptr),
      editItem_(-1),
      editColumn_(-1),
      itemHeight_(12),
      useItemLine_(0),
      useColumnHeader_(0),
      columnWidth_(0),
      columnLabel_() {
    // The count comes from the array size, so adding an event to kListEvents needs no other
    // change.
    mCreateHandlers(kListEvents, sizeof(kListEvents) / sizeof(kListEvents[0]));
}

CKesListBox::CKesListBox(const CKesListBox& other) = default;
CKesListBox& CKesListBox::operator=(const CKesListBox& other) = default;

CKesListBox::~CKesListBox() {
    // The edit closes first, so its editor child is destroyed before the list window it lives in.
    mCloseTextEditor(FALSE);
    editItem_ = -1;
    editColumn_ = -1;
    if (scrollBar_) {
        scrollBar_->DestroyKesStdCtrl();
        delete scrollBar_;
        scrollBar_ = nullptr;
    }
    // The window goes while the object is still a list, but its messages no
    // longer reach the list's handlers.
    if (window_ && IsWindow(window_)) {
        // The pointer is cleared only while it still names this list. ListWindowProc then finds
        // zero on WM_DESTROY and does not call mCancelEdit.
        if (GetWindowLongPtrA(window_, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
            SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        }
        DestroyWindow(window_);
        window_ = nullptr;
    }
    if (items_) {
        items_->Clear();
        delete items_;
        items_ = nullptr;
    }
    mFreeHandlers();
}

CKesListBox* CKesListBox::NewKesCtrl(HWND parent, const char* windowName, RECT* rect, unsigned short id) {
    auto* list = new CKesListBox();
    list->mCreateList(parent, windowName, rect, id);
    return list;
}

// The rectangle is in parent coordinates and is kept as left, top, width and height.
void CKesListBox::mCreateList(HWND parent, const char* windowName, RECT* rect, unsigned short id) {
    left_ = rect->left;
    top_ = rect->top;
    width_ = rect->right - rect->left;
    height_ = rect->bottom - rect->top;
    // The tab-stop style and the window hook are applied only when the window was built. The item
    // store and scroll bar below are created either way.
    if (mConstruct(parent, windowName, "KESLISTBOX", id)) {
        SetWindowStyle(WS_TABSTOP, 0);
        mHookWindow();
    }
    items_ = new KesListItems();
    RECT barRect = {0, 0, width_, height_};
    // The bar gets the whole client rectangle; SBS_RIGHTALIGN places it along the right edge.
    scrollBar_ = CKesStdScrollBar::NewKesStdCtrl(window_, &barRect, WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, 0);
    columnWidth_ = width_ - 4;
    columnLabel_[0] = '\0';
}

void CKesListBox::mHookWindow() {
    if (!window_) return;
    // g_listClassProc is shared by every list. The check keeps it from ever holding ListWindowProc
    // itself, so hooking a window twice does not make the call below loop back into it.
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CKesListBox::ListWindowProc)));
    if (previous != &CKesListBox::ListWindowProc) g_listClassProc = previous;
}

LRESULT CALLBACK CKesListBox::ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Asking for the arrow keys keeps them from the dialog, so OnKeyDown sees VK_UP and VK_DOWN.
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    if (message == WM_DESTROY) {
        auto* control = reinterpret_cast<CKesCtrl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (control) static_cast<CKesListBox*>(control)->mCancelEdit();
    }
    return CallWindowProcA(g_listClassProc, window, message, wParam, lParam);
}

// ---- items ----

int CKesListBox::AddItem(LONG_PTR value, const char* text, DWORD data) {
    // InsertItem gives 0 on success and -1 on failure; this turns that into 1 and 0.
    return InsertItem(-1, value, text, data) == 0 ? 1 : 0;
}

int CKesListBox::InsertItem(int index, LONG_PTR value, const char* text, DWORD data) {
    if (!items_) return -1;
    const int count = items_->Count();
    // A negative index appends. With 3 items, index -1 inserts at 3, while index 3 or more fails
    // with -1.
    if (index >= count) return -1;
    const bool append = index < 0;
    KesListItem* record = KesListItems::NewRecord();
    if (!record) return -1;
    record->value = value;
    CopyBoundedText(record->text, kMaxItemText, text);
    record->data = data;
    // Every new item starts in the system window-text colour.
    record->color = GetSysColor(COLOR_WINDOWTEXT);
    const int at = append ? count : index;
    if (!items_->Insert(at, record)) return -1;
    // The selection and an open edit stay with their items.
    if (!append) {
        // With the selection on item 2, an insert at 1 or at 2 moves it to 3, and the focus row
        // moves down with it.
        if (curSel_ >= at) {
            ++curSel_;
            ++focusRow_;
        }
        if (editItem_ >= at) ++editItem_;
    }
    mInvalidate();
    SetScrollBar();
    return 0;
}

int CKesListBox::AddString(const char* text) {
    // AddItem reports 0 on failure. On success the new item is the last one, at GetCount() - 1.
    if (!AddItem(0, text, 0)) return -1;
    return GetCount() - 1;
}

int CKesListBox::InsertString(int index, const char* text) {
    return InsertItem(index, 0, text, 0);
}

int CKesListBox::DeleteItem(UINT index) {
    // The unsigned compare also turns away indexes that were negative before the cast.
    if (!items_ || index >= static_cast<UINT>(items_->Count())) return -1;
    const int at = static_cast<int>(index);
    // An edit never writes into another item: the edit of this item is
    // dropped, edits below follow their item.
    if (editItem_ == at) {
        mCancelEdit();
    } else if (editItem_ > at) {
        --editItem_;
    }
    // Removing the selected item leaves no selection. Removing one above it moves the selection up
    // by one.
    if (at == curSel_) {
        curSel_ = -1;
    } else if (curSel_ > 0 && at < curSel_) {
        --curSel_;
        --focusRow_;
    }
    items_->Remove(at);
    mInvalidate();
    SetScrollBar();
    return 0;
}

int CKesListBox::DeleteString(UINT index) {
    return DeleteItem(index);
}

// Any open edit is dropped before its item goes, and the view returns to the top with no
// selection.
void CKesListBox::ResetContent() {
    mCancelEdit();
    if (items_) items_->Clear();
    curSel_ = -1;
    focusRow_ = -1;
    topIndex_ = 0;
    mInvalidate();
    SetScrollBar();
}

int CKesListBox::GetCount() {
    return items_ ? items_->Count() : 0;
}

int CKesListBox::GetText(int index, char* buffer) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    if (!item || !buffer) return -1;
    // At most 255 characters are copied, so the buffer needs room for the text plus its
    // terminator: 256 bytes at most.
    size_t length = strnlen(item->text, kMaxItemText);
    std::memcpy(buffer, item->text, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

int CKesListBox::GetTextLen(int index) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    return item ? static_cast<int>(strnlen(item->text, kMaxItemText)) : -1;
}

const char* CKesListBox::GetItemText(int index) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    return item ? item->text : nullptr;
}

int CKesListBox::SetItemText(int index, const char* text) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    if (!item) return -1;
    CopyBoundedText(item->text, kMaxItemText, text);
    return 0;
}

DWORD CKesListBox::GetItemData(int index) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    // 0xFFFFFFFF marks a missing item; data with that value cannot be told from it.
    return item ? item->data : 0xFFFFFFFF;
}

int CKesListBox::SetItemData(int index, DWORD data) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    if (!item) return -1;
    item->data = data;
    return 0;
}

DWORD CKesListBox::GetItemColor(int index) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    return item ? item->color : 0xFFFFFFFF;
}

int CKesListBox::SetItemColor(int index, DWORD color) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    if (!item) return -1;
    item->color = color;
    return 0;
}

LONG_PTR CKesListBox::mItemValue(int index) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    return item ? item->value : 0;
}

int CKesListBox::mSetItemValue(int index, LONG_PTR value) {
    KesListItem* item = items_ ? items_->At(index) : nullptr;
    if (!item) return -1;
    item->value = value;
    return 0;
}

int CKesListBox::GetItemRect(int index, RECT* rect) {
    const int row = index - topIndex_;
    // Only items in a visible row get a rectangle; items scrolled out of view return 0.
    if (!items_ || !items_->At(index) || row < 0 || row >= mVisibleRows()) return 0;
    // With 12 px items (pitch 15) and no header, row 2 spans y 32 to 46.
    const int top = mHeaderHeight() + 2 + row * mRowPitch();
    rect->left = 0;
    rect->top = top;
    rect->right = width_;
    rect->bottom = top + itemHeight_ + 2;
    return 1;
}

// Neither search runs: both return 0 for any input.
int CKesListBox::FindString(int, const char*) {
    return 0;
}

int CKesListBox::SelectString(int, const char*) {
    return 0;
}

// ---- geometry ----

int CKesListBox::mRowPitch() {
    // Each row is the item height plus a 3 px gap.
    return itemHeight_ + 3;
}

int CKesListBox::mHeaderHeight() {
    return useColumnHeader_ ? mRowPitch() : 0;
}

int CKesListBox::mVisibleRows() {
    // For example, 100 px of height with a pitch of 15 gives 6 rows, or 5 when the header takes
    // one.
    return height_ / mRowPitch() - (useColumnHeader_ ? 1 : 0);
}

int CKesListBox::mScrollBarWidth() {
    if (!scrollBar_) return 0;
    HWND bar = scrollBar_->GetWindowHandle();
    // A hidden bar counts as zero width.
    if (!bar || !(GetWindowLongA(bar, GWL_STYLE) & WS_VISIBLE)) return 0;
    RECT frame;
    GetWindowRect(bar, &frame);
    return frame.right - frame.left;
}

int CKesListBox::mTextLimit() {
    const int bar = mScrollBarWidth();
    // The text limit is 3 px inside the right edge, or the left edge of a shown scroll bar.
    return bar > 0 ? width_ - bar : width_ - 3;
}

// ---- selection and scrolling ----

int CKesListBox::GetCurSel() {
    return curSel_;
}

int CKesListBox::SetCurSel(int index) {
    // An open edit must end before the selection moves. If it cannot end, the editor gets the
    // focus back and the call returns 0.
    if (editItem_ >= 0 && !EndEdit()) {
        mRefocusEditor();
        return 0;
    }
    // Choosing the current selection again sends no owner event.
    if (index == curSel_) return index;
    if (index < 0) {
        if (curSel_ < 0) return -1;
        // A zero reply keeps the selection and puts the focus row back on it, but still returns
        // the requested index.
        if (mSendOwnerEvent(OE_SELCLEARING) == 0) {
            focusRow_ = curSel_ - topIndex_;
            return index;
        }
        curSel_ = -1;
        mInvalidate();
        return -1;
    }
    if (index > GetCount() - 1) return -1;
    if (mSendOwnerEvent(OE_SELCHANGING) == 0) {
        focusRow_ = curSel_ - topIndex_;
        return index;
    }
    // The owner's handler may have removed items meanwhile.
    if (index > GetCount() - 1) return -1;
    const int visible = mVisibleRows();
    // This scrolls just enough to show the item. With 5 visible rows, top 0 and index 7, the top
    // becomes 3 and the focus row becomes 4.
    if (index > topIndex_ + visible - 1) {
        topIndex_ = index - visible + 1;
    } else if (index < topIndex_) {
        topIndex_ = index;
    }
    topIndex_ = std::clamp(topIndex_, 0, index);
    curSel_ = index;
    focusRow_ = index - topIndex_;
    if (scrollBar_) scrollBar_->SetScrollPos(topIndex_, TRUE);
    // The change is posted only after the selection, top and scroll position are all set.
    mPostOwnerEvent(OE_SELCHANGED);
    mInvalidate();
    return curSel_;
}

int CKesListBox::GetTopIndex() {
    return topIndex_;
}

int CKesListBox::SetTopIndex(int index) {
    const int count = GetCount();
    // The top is clamped to 0 through count - 1.
    topIndex_ = std::max(0, std::min(index, count - 1));
    // SetCurSel(0) returns -1 only when the list is empty.
    if (SetCurSel(0) == -1) return -1;
    focusRow_ = 0;
    mInvalidate();
    return topIndex_;
}

void CKesListBox::SetScrollBar() {
    if (!scrollBar_) return;
    const int visible = mVisibleRows();
    const int count = GetCount();
    // Range and page are set only when the items overflow the view. Otherwise the view snaps back
    // to item 0 and the bar hides.
    if (count > visible) {
        scrollBar_->ShowScrollBar(TRUE);
        scrollBar_->SetScrollRange(0, count - 1, FALSE);
        scrollBar_->SetScrollPage(std::max(visible, 0), FALSE);
    } else {
        topIndex_ = 0;
        scrollBar_->ShowScrollBar(FALSE);
    }
}

void CKesListBox::OnVScroll(UINT code, UINT position, HWND) {
    if (!scrollBar_) return;
    const int count = GetCount();
    const int visible = mVisibleRows();
    const int page = scrollBar_->GetScrollPage();
    const int limit = std::max(0, scrollBar_->GetScrollLimit());
    bool finish = false;
    switch (code) {
    case SB_LINEUP:
        // Scrolling up at the top, or down at the bottom, only repaints.
        if (topIndex_ <= 0) {
            mInvalidate();
        } else {
            --topIndex_;
            finish = true;
        }
        break;
    case SB_LINEDOWN:
        if (topIndex_ + visible < count) {
            ++topIndex_;
            finish = true;
        } else {
            mInvalidate();
        }
        break;
    case SB_PAGEUP:
        // A page up that would pass item 0 stops at 0; a page down that would pass the bar's limit
        // stops at the limit.
        topIndex_ = scrollBar_->GetScrollPos() - page < 0 ? 0 : std::max(0, topIndex_ - page);
        finish = true;
        break;
    case SB_PAGEDOWN:
        topIndex_ = scrollBar_->GetScrollPos() + page > limit ? limit : std::min(limit, topIndex_ + page);
        finish = true;
        break;
    case SB_THUMBPOSITION:
        // The thumb's release does nothing; tracking has already moved the view.
        break;
    case SB_THUMBTRACK: {
        // The position comes from a message: keep it within the items.
        const int top = std::clamp(static_cast<int>(position), 0, limit);
        topIndex_ = top;
        // The focus row follows the selection and may lie outside the visible rows.
        focusRow_ = curSel_ - top;
        scrollBar_->SetScrollPos(top, TRUE);
        mInvalidate();
        break;
    }
    default:
        mInvalidate();
        break;
    }
    if (finish) {
        // The focus row is recomputed so it stays on the selected item after the line or page
        // move.
        focusRow_ = curSel_ - topIndex_;
        scrollBar_->SetScrollPos(topIndex_, TRUE);
    }
}

void CKesListBox::OnHScroll(UINT, UINT, HWND) {
    mInvalidate();
}

// ---- mouse and keys ----

void CKesListBox::OnLButtonDown(UINT, POINT* point) {
    const int previous = curSel_;
    SetFocus();
    // Rows count from the top of the items area. With a header and pitch 15, a click at y 40 gives
    // row 1, which is item topIndex_ + 1.
    int row = static_cast<int>(point->y) / mRowPitch() - (useColumnHeader_ ? 1 : 0);
    focusRow_ = row;
    // A target past the last item is refused by SetCurSel, so the selection stays.
    const int target = row < topIndex_ + GetCount() ? topIndex_ + row : -1;
    SetCurSel(target);
    mInvalidate();
    // A second click on the already selected item opens an edit at the click's x.
    if (curSel_ >= 0 && target == previous) BeginEdit(static_cast<int>(point->x));
}

void CKesListBox::OnRButtonDown(UINT, POINT* point) {
    focusRow_ = static_cast<int>(point->y) / mRowPitch() - (useColumnHeader_ ? 1 : 0);
    SetFocus();
    mInvalidate();
}

void CKesListBox::OnLButtonDblClk(UINT, POINT*) {
    mPostOwnerEvent(OE_LDBLCLK);
}

void CKesListBox::OnMouseMove(UINT, POINT* point) {
    // The framework holds the capture while the pointer is over the list; over
    // one of its own children (the scroll bar, an editor) it lets go, so that
    // their clicks reach them.
    if (!pointerInside_ || !window_) return;
    // Child lookup skips hidden and transparent children, so only a shown scroll bar or editor
    // frees the capture.
    HWND child = ChildWindowFromPointEx(window_, *point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (child && child != window_ && GetCapture() == window_) ReleaseCapture();
}

void CKesListBox::OnSetFocus(HWND) {
    mPostOwnerEvent(OE_SETFOCUS);
    mInvalidate();
}

void CKesListBox::OnKillFocus(HWND) {
    mInvalidate();
}

void CKesListBox::OnKeyDown(UINT key, UINT, UINT) {
    int index = curSel_;
    if (key == VK_UP) {
        if (index > 0) --index;
        if (index >= 0) SetCurSel(index);
    } else if (key == VK_DOWN) {
        // Moving down from the last item asks for index count, which SetCurSel refuses. With no
        // selection, down selects item 0 and up does nothing.
        if (index < GetCount()) ++index;
        if (index >= 0) SetCurSel(index);
    }
}

void CKesListBox::OnDropFiles(HDROP drop) {
    drop_ = drop;
    // The event is posted only when an owner handler for it exists. That handler reads the drop
    // through GetDropFileInfo.
    for (UINT i = 0; i < handlerCount_; ++i) {
        if (handlers_[i].code == OE_DROPFILES && handlers_[i].callback) {
            mPostOwnerEvent(OE_DROPFILES);
            return;
        }
    }
    // Nobody will read the names: finish the drop so its memory is freed.
    DragFinish(drop);
    drop_ = nullptr;
}

void CKesListBox::GetDropFileInfo(HDROP* out) {
    if (out) *out = drop_;
}

// ---- settings ----

int CKesListBox::SetItemHeight(UINT height) {
    // An item taller than the whole control is refused.
    if (height > static_cast<UINT>(height_)) return -1;
    itemHeight_ = static_cast<int>(height);
    mInvalidate();
    SetScrollBar();
    return 0;
}

int CKesListBox::GetItemHeight() {
    return itemHeight_;
}

int CKesListBox::SetColumnWidth(int, int width) {
    if (width < 0) return 0;
    // Widths below 50 become 50; a negative width changes nothing and returns 0.
    columnWidth_ = std::max(width, 50);
    return 1;
}

void CKesListBox::mCopyLabel(char* target, const char* label) {
    CopyBoundedText(target, kMaxLabel, label);
}

int CKesListBox::SetColumnLabel(int, const char* label) {
    mCopyLabel(columnLabel_, label);
    return 0;
}

void CKesListBox::SetUseColumnHeader(BOOL use) {
    useColumnHeader_ = use;
}

void CKesListBox::SetUseItemLine(BOOL use) {
    useItemLine_ = use;
}

void CKesListBox::SetEditable(BOOL editable) {
    editable_ = editable;
}

// ---- in-place editing ----

int CKesListBox::GetEdittingStr(char* buffer, UINT max) {
    // Only a text-column edit with its editor open has a string to read or set.
    if (editItem_ < 0 || editColumn_ != 0 || !editor_) return -1;
    return editor_->GetWindowTextA(buffer, static_cast<int>(max));
}

int CKesListBox::SetEdittingStr(char* text) {
    if (editItem_ < 0 || editColumn_ != 0 || !editor_) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return 0;
    }
    return editor_->SetWindowTextA(text);
}

void CKesListBox::BeginEdit(int x) {
    // At most one edit is open at a time. OE_EDITBEGIN is posted before the selection and
    // visibility checks, so it can come without an edit opening.
    if (!editable_ || editItem_ >= 0) return;
    mPostOwnerEvent(OE_EDITBEGIN);
    if (curSel_ < 0) return;
    RECT rect;
    // No editor opens on a row that is not wholly in view.
    if (!GetItemRect(curSel_, &rect)) return;
    // The derived list may choose the column from x; its return value becomes editColumn_.
    editColumn_ = AdjustEditRect(x, &rect);
    editItem_ = curSel_;
    BeginInPlaceItemEdit(&rect);
}

int CKesListBox::EndEdit() {
    // The mark restores the previous value on every return path, so a nested EndEdit for this same
    // list returns 0 while an outer one runs.
    if (editItem_ < 0 || t_endingEdit == this) return 0;
    struct EndingMark {
        const CKesListBox* previous;
        explicit EndingMark(const CKesListBox* list) : previous(t_endingEdit) { t_endingEdit = list; }
        ~EndingMark() { t_endingEdit = previous; }
    } mark(this);
    // A zero reply from the owner keeps the edit open and returns 0.
    if (mSendOwnerEvent(OE_EDITENDING) == 0) return 0;
    // The owner's handler may have removed the item meanwhile.
    if (editItem_ < 0) return 0;
    const int item = editItem_;
    // The edit is committed while editItem_ still names the item, so the text is written there.
    EndInPlaceItemEdit(TRUE);
    editItem_ = -1;
    editColumn_ = -1;
    mSendOwnerEvent(OE_EDITENDED);
    RECT rect;
    // Only the edited row is repainted, and only if it is still visible.
    if (window_ && GetItemRect(item, &rect)) InvalidateRect(window_, &rect, TRUE);
    return 1;
}

int CKesListBox::AdjustEditRect(int, RECT* rect) {
    // For example, a 200 px row with a 16 px bar gives an edit box from x 2 to 183.
    rect->left += 2;
    rect->right -= 2;
    const int bar = mScrollBarWidth();
    if (bar > 0) rect->right -= bar - 1;
    return 0;
}

void CKesListBox::BeginInPlaceItemEdit(RECT* rect) {
    mOpenTextEditor(rect);
}

void CKesListBox::EndInPlaceItemEdit(BOOL commit) {
    mCloseTextEditor(commit);
}

void CKesListBox::mOpenTextEditor(RECT* rect) {
    CKesStdEditBox* editor =
        CKesStdEditBox::NewKesStdCtrl(window_, rect, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0);
    // If no editor window was created, the edit state is reset so that no edit counts as open.
    if (!editor->GetWindowHandle()) {
        delete editor;
        editItem_ = -1;
        editColumn_ = -1;
        return;
    }
    editor_ = editor;
    editor->SetLimitText(kMaxItemText);
    // When the editor loses focus, it calls KilledEditFocus with this list.
    editor->AddOwnerHandler(OE_KILLFOCUS, ListEditFocusLost(), reinterpret_cast<LONG_PTR>(this));
    editor->SetFont(font_, FALSE);
    const char* text = GetItemText(editItem_);
    editor->SetWindowTextA(text ? text : "");
    // All the text is selected, so typing replaces it.
    editor->SetSel(0, -1, 0);
    editor->SetFocus();
}

void CKesListBox::mCloseTextEditor(BOOL commit) {
    CKesStdEditBox* editor = editor_;
    if (!editor) return;
    if (commit && editItem_ >= 0) {
        char text[kMaxItemText + 1] = {};
        // The buffer matches the 255-character limit. An empty editor leaves the item's text as it
        // was.
        if (editor->GetWindowTextA(text, sizeof(text)) > 0 && text[0]) SetItemText(editItem_, text);
    }
    // Cleared first: destroying the editor moves the focus, and nothing may
    // reach the editor through the list meanwhile.
    editor_ = nullptr;
    editor->DestroyKesStdCtrl();
    delete editor;
}

void CKesListBox::mCancelEdit() {
    // The virtual end runs first so a derived list closes its own editor. The base close then
    // returns at once if editor_ is already cleared.
    if (editItem_ >= 0 || editor_) EndInPlaceItemEdit(FALSE);
    mCloseTextEditor(FALSE);
    editItem_ = -1;
    editColumn_ = -1;
}

void CKesListBox::mRefocusEditor() {
    if (editor_) {
        editor_->SetSel(0, -1, 0);
        editor_->SetFocus();
        return;
    }
    // A date edit of the to-do list: its picker is the list's child that is
    // not the scroll bar.
    if (!window_) return;
    HWND bar = scrollBar_ ? scrollBar_->GetWindowHandle() : nullptr;
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (child != bar) {
            ::SetFocus(child);
            return;
        }
    }
}

long CKesListBox::KilledEditFocus(void* listPointer) {
    auto* list = static_cast<CKesListBox*>(listPointer);
    if (!list || list->editItem_ < 0) return 0;
    // A focus loss is ignored unless the edited item sits on the focus row.
    if (list->editItem_ - list->topIndex_ != list->focusRow_) return 0;
    // If the owner refuses the end, the focus goes back to the editor.
    if (!list->EndEdit()) list->mRefocusEditor();
    return 0;
}

// ---- painting ----

void CKesListBox::mDrawRowText(HDC dc, const char* text, RECT rect) {
    // A cell with no width draws nothing.
    if (rect.right <= rect.left) return;
    DrawTextA(dc, text, -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CKesListBox::mDrawHeaderCell(HDC dc, RECT cell, const char* label) {
    // The cell is filled with the button face and its label is centred. The DC's font, mode and
    // colour are restored before the raised edge is drawn.
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &cell, face);
    DeleteObject(face);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, label, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT);
}

void CKesListBox::mPaintList(HWND window, RowPainter row, HeaderPainter header) {
    RECT update;
    // The pending check comes before BeginPaint, which validates the window.
    const BOOL pending = GetUpdateRect(window, &update, FALSE);
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint always run, so the window is always validated.
    HDC dc = BeginPaint(window, &paint);
    if (!pending || !dc) {
        EndPaint(window, &paint);
        return;
    }
    const int bar = mScrollBarWidth();
    // Each size is at least 1, so no bitmap is created with zero width or height.
    const int width = std::max(width_, 1);
    const int height = std::max(height_, 1);
    const int rowWidth = std::max(width_ - bar, 1);
    const int h = std::max(itemHeight_, 1);
    const int pitch = mRowPitch();
    const int headerHeight = mHeaderHeight();
    const int visible = mVisibleRows();

    // The whole control is drawn into the back bitmap. Each item is drawn first into the one-row
    // bitmap and then copied into place.
    HDC back = CreateCompatibleDC(dc);
    HBITMAP backBitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ oldBack = SelectObject(back, backBitmap);
    HDC rowDc = CreateCompatibleDC(dc);
    HBITMAP rowBitmap = CreateCompatibleBitmap(dc, rowWidth, h);
    HGDIOBJ oldRow = SelectObject(rowDc, rowBitmap);

    HBRUSH windowBrush = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    HBRUSH selectionBrush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    HBRUSH inactiveBrush = CreateSolidBrush(kInactiveSelection);
    HPEN dotPen = CreatePen(PS_DOT, 1, kInactiveSelection);
    HGDIOBJ oldRowFont = SelectObject(rowDc, GetFont());
    SetBkMode(rowDc, TRANSPARENT);

    RECT client = {0, 0, width_, height_};
    FillRect(back, &client, windowBrush);

    // The loop runs visible + 1 times, so the partly shown row under the last full one is drawn
    // too.
    for (int r = 0; r <= visible; ++r) {
        const int index = topIndex_ + r;
        KesListItem* item = items_ ? items_->At(index) : nullptr;
        if (item) {
            HBRUSH fill = windowBrush;
            COLORREF colour = item->color;
            // The selected item is highlighted while the list has focus and grey otherwise. Other
            // items use their own colour.
            if (index == curSel_ && focused_) {
                fill = selectionBrush;
                colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
            } else if (index == curSel_) {
                fill = inactiveBrush;
                colour = GetSysColor(COLOR_WINDOWTEXT);
            }
            RECT rowRect = {0, 0, rowWidth, h};
            FillRect(rowDc, &rowRect, fill);
            SetTextColor(rowDc, colour);
            row(this, rowDc, index, rowWidth);
            // Rows start 3 px below the header: with pitch 15 and no header, row 1 lands at y 18.
            BitBlt(back, 0, headerHeight + 3 + r * pitch, rowWidth, h, rowDc, 0, 0, SRCCOPY);
        }
        if (r == focusRow_) {
            // The focus rectangle ends short of a shown scroll bar.
            RECT focus = {2, headerHeight + 2 + r * pitch, width_ - 2 - (bar > 0 ? bar - 2 : 0),
                          headerHeight + 4 + r * pitch + itemHeight_};
            DrawFocusRect(back, &focus);
        }
        if (useItemLine_) {
            HGDIOBJ oldPen = SelectObject(back, dotPen);
            const int y = headerHeight + 1 + r * pitch;
            MoveToEx(back, 0, y, nullptr);
            LineTo(back, width_, y);
            SelectObject(back, oldPen);
        }
    }
    // The header is drawn after the rows, so it covers what lies under it.
    if (useColumnHeader_) header(this, back);
    DrawEdge(back, &client, EDGE_SUNKEN, BF_RECT);

    // The visible children paint themselves; leaving them out spares a flash.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT area;
        GetWindowRect(child, &area);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&area), 2);
        // The exclusion is set on the window's DC only, so the back buffer still holds those
        // areas.
        ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
    BitBlt(dc, 0, 0, width_, height_, back, 0, 0, SRCCOPY);

    // GDI objects are selected out before they are deleted, and EndPaint comes last.
    SelectObject(rowDc, oldRowFont);
    SelectObject(rowDc, oldRow);
    SelectObject(back, oldBack);
    DeleteObject(rowBitmap);
    DeleteObject(backBitmap);
    DeleteDC(rowDc);
    DeleteDC(back);
    DeleteObject(windowBrush);
    DeleteObject(selectionBrush);
    DeleteObject(inactiveBrush);
    DeleteObject(dotPen);
    EndPaint(window, &paint);
}

void CKesListBox::PaintRow(CKesListBox* list, HDC dc, int index, int) {
    const char* text = list->GetItemText(index);
    // The text runs from x 3 to the column width or the text limit, whichever is smaller.
    RECT rect = {3, 0, std::min(list->columnWidth_, list->mTextLimit()), list->itemHeight_};
    list->mDrawRowText(dc, text ? text : "", rect);
}

void CKesListBox::PaintHeader(CKesListBox* list, HDC dc) {
    const int bar = list->mScrollBarWidth();
    // The header cell spans the column, less a shown scroll bar's width, and is as tall as the
    // header.
    RECT cell = {2, 2, list->columnWidth_ + 2 - (bar > 0 ? bar - 2 : 0), list->mHeaderHeight() + 2};
    list->mDrawHeaderCell(dc, cell, list->columnLabel_);
}

void CKesListBox::OnPaint(HWND window) {
    mPaintList(window, PaintRow, PaintHeader);
}

// The list's members follow the framework's, in this order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct KesListBoxLayoutCheck : CKesListBox {
    // These checks run at compile time and are never called at run time. On 32-bit x86, the member
    // offsets and the total size are also fixed.
    static void Check() {
        static_assert(offsetof(KesListBoxLayoutCheck, scrollBar_) == sizeof(CKesCtrl));
        static_assert(offsetof(KesListBoxLayoutCheck, items_) < offsetof(KesListBoxLayoutCheck, editItem_));
        static_assert(offsetof(KesListBoxLayoutCheck, columnWidth_) < offsetof(KesListBoxLayoutCheck, columnLabel_));
#if defined(__i386__)
        static_assert(offsetof(KesListBoxLayoutCheck, curSel_) == 0x40);
        static_assert(offsetof(KesListBoxLayoutCheck, items_) == 0x50);
        static_assert(offsetof(KesListBoxLayoutCheck, itemHeight_) == 0x5C);
        static_assert(offsetof(KesListBoxLayoutCheck, columnLabel_) == 0x6C);
        static_assert(sizeof(CKesListBox) == 0xB0);
#endif
    }
};
#pragma GCC diagnostic pop
