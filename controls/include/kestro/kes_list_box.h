#pragma once
// CKesListBox: an owner-drawn list of text items (window class "KESLISTBOX")
// with an optional header bar, dotted lines between rows, a vertical scroll
// bar shown when the items do not fit, selection by mouse and arrow keys, and
// in-place editing of the selected item's text. Each item carries a value, a
// text of at most 255 characters, a data word and a text colour.
//
// Events (owner_handler.h): OE_SETFOCUS, OE_LDBLCLK, OE_DROPFILES,
// OE_SELCHANGING (sent; 0 vetoes), OE_SELCHANGED, OE_SELCLEARING (sent; 0
// vetoes), OE_EDITBEGIN, OE_EDITENDING (sent; 0 keeps the edit open) and
// OE_EDITENDED (sent).
//
// Results: 1 or 0 for success and failure, -1 for an index out of range; see
// each operation.
#include <windows.h>
#include <shellapi.h>

#include "kes_ctrl.h"
#include "kes_std_edit_box.h"
#include "kes_std_scroll_bar.h"

// The item storage; private to the library.
struct KesListItems;

class KESTRO_API CKesListBox : public CKesCtrl {
public:
    CKesListBox();
    CKesListBox(const CKesListBox& other);
    CKesListBox& operator=(const CKesListBox& other);
    ~CKesListBox() override;

    // Creates the list in the parent's client coordinates. Returns the object
    // even when the window could not be created; GetWindowHandle then answers
    // null.
    static CKesListBox* NewKesCtrl(HWND parent, const char* windowName, RECT* rect, unsigned short id);

    // Appends an item: 1, or 0 when memory ran out.
    int AddItem(LONG_PTR value, const char* text, DWORD data);
    // Inserts before `index`; a negative index appends. 0, or -1 when index
    // is not below the count.
    int InsertItem(int index, LONG_PTR value, const char* text, DWORD data);
    // Returns the new item's index, or -1 when memory ran out.
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    // 0, or -1 when out of range. Raises no event.
    int DeleteItem(UINT index);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount();
    // Copies the text with its zero; the buffer holds at least GetTextLen + 1
    // bytes. Returns the length, or -1.
    int GetText(int index, char* buffer);
    int GetTextLen(int index);
    // The item's own text, valid until the item changes or goes; null when out
    // of range.
    const char* GetItemText(int index);
    int SetItemText(int index, const char* text);
    // 0xFFFFFFFF when out of range.
    DWORD GetItemData(int index);
    int SetItemData(int index, DWORD data);
    DWORD GetItemColor(int index);
    int SetItemColor(int index, DWORD color);
    // 1 and the row's rectangle when the item is in a visible row, else 0.
    int GetItemRect(int index, RECT* rect);
    // Not supported: do nothing and return 0.
    int FindString(int start, const char* text);
    int SelectString(int start, const char* text);
    int GetCurSel();
    int SetCurSel(int index);
    int GetTopIndex();
    int SetTopIndex(int index);
    int SetItemHeight(UINT height);
    int GetItemHeight();
    int SetColumnWidth(int column, int width);
    int SetColumnLabel(int column, const char* label);
    void SetUseColumnHeader(BOOL use);
    void SetUseItemLine(BOOL use);
    void SetEditable(BOOL editable);
    // The drop handle of the last OE_DROPFILES; the owner finishes the drop.
    void GetDropFileInfo(HDROP* out);

    // The editor's lost-focus callback: ends the edit of the focus row.
    static long KilledEditFocus(void* list);

    // The open text editor's text; -1 when no text edit is open.
    virtual int GetEdittingStr(char* buffer, UINT max);
    // 0 (and ERROR_CAN_NOT_COMPLETE) when no text edit is open.
    virtual int SetEdittingStr(char* text);

protected:
    void OnPaint(HWND window) override;
    void OnLButtonDown(UINT keys, POINT* point) override;
    void OnRButtonDown(UINT keys, POINT* point) override;
    void OnLButtonDblClk(UINT keys, POINT* point) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT position, HWND scrollBar) override;
    void OnHScroll(UINT code, UINT position, HWND scrollBar) override;
    void OnDropFiles(HDROP drop) override;
    void OnMouseMove(UINT keys, POINT* point) override;

    // Narrows the row rectangle to the column at x; returns the column.
    virtual int AdjustEditRect(int x, RECT* rect);
    virtual void BeginInPlaceItemEdit(RECT* rect);
    virtual void EndInPlaceItemEdit(BOOL commit);

    // Shows the scroll bar with range and page when the items do not fit,
    // else hides it and returns to the top.
    void SetScrollBar();
    void BeginEdit(int x);
    // 1 when the edit ended, 0 when none was open or the owner kept it.
    int EndEdit();

    // The factory's steps on a constructed object: position and size, the
    // window, the empty item list, the hidden scroll bar, the column.
    void mCreateList(HWND parent, const char* windowName, RECT* rect, unsigned short id);

    // Shared by the descendants.
    int mRowPitch();
    int mHeaderHeight();
    int mVisibleRows();
    // Width of the visible scroll bar, 0 when hidden.
    int mScrollBarWidth();
    // Right limit of text drawn in a row.
    int mTextLimit();
    LONG_PTR mItemValue(int index);
    int mSetItemValue(int index, LONG_PTR value);
    // Opens the text editor on the rectangle.
    void mOpenTextEditor(RECT* rect);
    // Closes the text editor, storing a non-empty text when commit is set.
    void mCloseTextEditor(BOOL commit);
    // Gives the open editor (text or date) the focus again.
    void mRefocusEditor();
    // Copies at most 64 characters and the zero.
    void mCopyLabel(char* target, const char* label);
    // Installs ListWindowProc on the new window.
    void mHookWindow();
    // Closes an open edit without storing anything and without events.
    void mCancelEdit();

    // Draws the whole list through the back buffer: `row` paints the content
    // of one item into the row buffer (background already filled, text colour
    // and font selected), `header` the header cells.
    typedef void (*RowPainter)(CKesListBox* list, HDC dc, int index, int rowWidth);
    typedef void (*HeaderPainter)(CKesListBox* list, HDC dc);
    void mPaintList(HWND window, RowPainter row, HeaderPainter header);
    // A header cell: face colour, the label centred, a raised edge.
    void mDrawHeaderCell(HDC dc, RECT cell, const char* label);
    // Text of a row, left aligned, vertically centred, cut with an ellipsis.
    void mDrawRowText(HDC dc, const char* text, RECT rect);

    CKesStdScrollBar* scrollBar_;
    CKesStdEditBox* editor_;
    int curSel_;
    int focusRow_;
    int topIndex_;
    int editable_;
    KesListItems* items_;
    int editItem_;
    int editColumn_;
    int itemHeight_;
    int useItemLine_;
    int useColumnHeader_;
    int columnWidth_;
    char columnLabel_[65];

private:
    static void PaintRow(CKesListBox* list, HDC dc, int index, int rowWidth);
    static void PaintHeader(CKesListBox* list, HDC dc);
    // Answers WM_GETDLGCODE and closes an open edit when the window goes, then
    // hands every message to the framework's procedure.
    static LRESULT CALLBACK ListWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};
