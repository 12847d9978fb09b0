#pragma once
// Shared set-up of the list box tests: a parent window, the owner events a
// list raises written down in order, readers of the lists' protected state,
// and drivers that feed mouse and key messages through the queue.
#include <kestro/kes_checked_list_box.h>
#include <kestro/kes_image_list_box.h>
#include <kestro/kes_list_box.h>
#include <kestro/kes_to_do_list_box.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "message_pump.h"
#include "test_parent.h"

// Every owner event the tests listen to lands here: the user value given at
// registration is the event code. Results come from `results` (1 when unset).
struct ListEventLog {
    std::vector<int> codes;
    std::map<int, LONG> results;
    void Reset() { *this = ListEventLog(); }
};
extern ListEventLog g_listEvents;
LONG RecordListEvent(LONG_PTR code);

// Registers RecordListEvent for each code, with the code as user value.
void ListenTo(CKesListBox* list, std::initializer_list<int> codes);

class ListPeek : public CKesListBox {
public:
    static ListPeek* Of(CKesListBox* list) { return static_cast<ListPeek*>(list); }
    int FocusRow() const { return focusRow_; }
    int EditItem() const { return editItem_; }
    int EditColumn() const { return editColumn_; }
    CKesStdEditBox* Editor() const { return editor_; }
    CKesStdScrollBar* Bar() const { return scrollBar_; }
    int ColumnWidth() const { return columnWidth_; }
    const char* ColumnLabel() const { return columnLabel_; }
    int Editable() const { return editable_; }
    void Begin(int x) { BeginEdit(x); }
};

// The readers are declared outside any unnamed namespace: the compiler would
// otherwise know that no such object exists and drop the virtual calls made
// through them.
class ImagePeek : public CKesImageListBox {
public:
    static ImagePeek* Of(CKesImageListBox* list) { return static_cast<ImagePeek*>(list); }
    int LeftColumnWidth() const { return leftColumnWidth_; }
    int ColumnWidth() const { return columnWidth_; }
    const char* LeftColumnLabel() const { return leftColumnLabel_; }
    const char* ColumnLabel() const { return columnLabel_; }
};

class CheckedPeek : public CKesCheckedListBox {
public:
    static CheckedPeek* Of(CKesCheckedListBox* list) { return static_cast<CheckedPeek*>(list); }
    int LeftColumnWidth() const { return leftColumnWidth_; }
    int ColumnWidth() const { return columnWidth_; }
    int Adjust(int x, RECT* rect) { return AdjustEditRect(x, rect); }
};

class ToDoPeek : public CKesToDoListBox {
public:
    static ToDoPeek* Of(CKesToDoListBox* list) { return static_cast<ToDoPeek*>(list); }
    int Adjust(int x, RECT* rect) { return AdjustEditRect(x, rect); }
    int EditItem() const { return editItem_; }
    int EditColumn() const { return editColumn_; }
    CKesStdDateTime* DateEditor() const { return dateEditor_; }
    int LeftColumnWidth() const { return leftColumnWidth_; }
    int DateColumnWidth() const { return dateColumnWidth_; }
    int ColumnWidth() const { return columnWidth_; }
    const char* LeftColumnLabel() const { return leftColumnLabel_; }
    const char* DateColumnLabel() const { return dateColumnLabel_; }
};

// Posts a mouse message with client coordinates to the window and pumps.
void PostMouse(HWND window, UINT message, int x, int y);
// A left click (down, up) at the point.
void ClickAt(HWND window, int x, int y);
// Posts a key press to the window and pumps.
void PressKey(HWND window, UINT key);
// Sends a scroll request as the scroll bar does.
void ScrollList(CKesListBox* list, UINT code, int position = 0);
// The window's text.
std::string TextOf(HWND window);
// Fills the list with items "item 0" ... "item n-1".
void FillList(CKesListBox* list, int count);

// The client area of a window as the window paints it, read back after a
// full repaint.
class WindowPixels {
public:
    explicit WindowPixels(HWND window);
    COLORREF At(int x, int y) const { return pixels_[y * width_ + x]; }
    // Pixels in [left, right) x [top, bottom) for which `match` holds.
    int Count(int left, int top, int right, int bottom, bool (*match)(COLORREF)) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

bool IsDark(COLORREF colour);
bool IsRed(COLORREF colour);

class ListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A list of 200 x 100 at (10, 10) of the parent.
    CKesListBox* MakeList(RECT rect = MakeRect(10, 10, 200, 100));

    TestParent parent_;
    CKesListBox* list_ = nullptr;
    HWND window_ = nullptr;
};
