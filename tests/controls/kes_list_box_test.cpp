// The column list box: item operations and their results, the scroll bar's
// range and page, selection with its vetoes and events, keys, scrolling,
// in-place editing, dropped files and the list's life cycle.
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "list_fixture.h"
#include "window_finder.h"

namespace {

using Events = std::vector<int>;

// Checks the window that MakeList builds: its class, control ID, tab stop and text, then the child
// scroll bar and the list's starting state, read partly through ListPeek.
TEST_F(ListTest, CreatesAFocusableListWithAHiddenRightAlignedScrollBar) {
    MakeList();
    ASSERT_NE(window_, nullptr);
    EXPECT_EQ(ClassName(window_), "KESLISTBOX");
    EXPECT_EQ(GetDlgCtrlID(window_), 21);
    EXPECT_TRUE(GetWindowLongA(window_, GWL_STYLE) & WS_TABSTOP);
    EXPECT_EQ(TextOf(window_), "list");

    HWND bar = ListPeek::Of(list_)->Bar()->GetWindowHandle();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetParent(bar), window_);
    // The style is masked before the comparison, so every bit the mask keeps must be exactly
    // child, vertical and right-aligned. WS_VISIBLE is one of the kept bits, so the bar must start
    // hidden, as the next check also asserts.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(bar, GWL_STYLE)) & 0xFFFF0FFF,
              DWORD(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN));
    EXPECT_FALSE(IsWindowVisible(bar));
    RECT frame;
    GetWindowRect(bar, &frame);
    // MapWindowPoints with a count of two converts both corners of the screen rectangle into list
    // coordinates. This lets the bar's right edge be compared with the rows' right edge of 200,
    // which GetItemRect also reports.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.right, 200);

    EXPECT_EQ(list_->GetCurSel(), -1);
    EXPECT_EQ(list_->GetTopIndex(), 0);
    EXPECT_EQ(list_->GetItemHeight(), 12);
    EXPECT_EQ(ListPeek::Of(list_)->ColumnWidth(), 196);
    EXPECT_STREQ(ListPeek::Of(list_)->ColumnLabel(), "");
    EXPECT_EQ(list_->GetFont(), GetStockObject(SYSTEM_FONT));
    // Arrows reach the list inside a dialog.
    EXPECT_EQ(SendMessageA(window_, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// Each case holds a label, the value an operation returned and the value it should have returned.
// The values are widened to long long so that int, LRESULT, COLORREF and BOOL results fit in one
// table.
struct ResultCase {
    const char* name;
    long long actual;
    long long expected;
};

// Each call runs as its case is pushed, so later cases see the state that earlier calls left. The
// results are not uniform: AddString returns the new index, while AddItem answered 1 and
// InsertString(-1) answered 0, although both appended. An insert at an index equal to the count
// (4) is refused with -1 instead of appending.
TEST_F(ListTest, OperationsAnswerWithTheirResults) {
    MakeList();
    char buffer[300] = {};
    RECT rect = {1, 2, 3, 4};
    std::vector<ResultCase> cases;
    cases.push_back({"AddString on an empty list", list_->AddString("zero"), 0});
    cases.push_back({"second AddString", list_->AddString("one"), 1});
    cases.push_back({"AddItem", list_->AddItem(5, "two", 0x22), 1});
    cases.push_back({"InsertString(-1) appends", list_->InsertString(-1, "three"), 0});
    cases.push_back({"InsertString(count)", list_->InsertString(4, "x"), -1});
    // Inserting at 0 shifts every earlier item down by one. That is why the count is 5, and why
    // later indexes are one higher than at insertion.
    cases.push_back({"InsertItem(0)", list_->InsertItem(0, 0, "first", 7), 0});
    cases.push_back({"count", list_->GetCount(), 5});
    // GetText copies "zero" and returns its length, 4. GetTextLen(4) is the length of "three",
    // which is 5.
    cases.push_back({"GetText", list_->GetText(1, buffer), 4});
    cases.push_back({"GetText out of range", list_->GetText(5, buffer), -1});
    cases.push_back({"GetTextLen", list_->GetTextLen(4), 5});
    cases.push_back({"GetTextLen negative", list_->GetTextLen(-1), -1});
    cases.push_back({"GetItemText out of range is null", list_->GetItemText(9) == nullptr, 1});
    cases.push_back({"SetItemText out of range", list_->SetItemText(5, "x"), -1});
    // "one" moved from index 1 to index 2 when "first" was inserted at 0, so this renames it
    // "uno".
    cases.push_back({"SetItemText", list_->SetItemText(2, "uno"), 0});
    // "two" was appended at index 2 and is now at index 3 after the insert, and it keeps its data
    // 0x22.
    cases.push_back({"GetItemData", list_->GetItemData(3), 0x22});
    cases.push_back({"GetItemData of an inserted item", list_->GetItemData(0), 7});
    // Out-of-range calls answer all ones for data and color, -1 for the other int results and null
    // for text.
    cases.push_back({"GetItemData out of range", list_->GetItemData(5), 0xFFFFFFFF});
    cases.push_back({"SetItemData out of range", list_->SetItemData(-1, 1), -1});
    // An item whose color was never set reports the system window-text color.
    cases.push_back({"GetItemColor", list_->GetItemColor(0), GetSysColor(COLOR_WINDOWTEXT)});
    cases.push_back({"SetItemColor", list_->SetItemColor(0, RGB(1, 2, 3)), 0});
    cases.push_back({"GetItemColor after set", list_->GetItemColor(0), RGB(1, 2, 3)});
    cases.push_back({"GetItemColor out of range", list_->GetItemColor(5), 0xFFFFFFFF});
    cases.push_back({"DeleteItem out of range", list_->DeleteItem(5), -1});
    // An index of 0xFFFFFFFF is refused like any other index past the end.
    cases.push_back({"DeleteString huge index", list_->DeleteString(0xFFFFFFFF), -1});
    // Row 1 starts one 15-pixel pitch below the first row, at 17, and is 14 pixels high, ending at
    // 31. This is the same band the editor covers in the edit tests, and the row reaches the
    // list's right edge at 200.
    cases.push_back({"GetItemRect of a visible row", list_->GetItemRect(1, &rect), 1});
    cases.push_back({"its top", rect.top, 2 + 15});
    cases.push_back({"its bottom", rect.bottom, 2 + 15 + 14});
    cases.push_back({"its right", rect.right, 200});
    // For a row past the end GetItemRect answers 0.
    cases.push_back({"GetItemRect out of range", list_->GetItemRect(7, &rect), 0});
    // No item reads "one" any more, yet FindString and SelectString both answer 0.
    cases.push_back({"FindString", list_->FindString(0, "one"), 0});
    cases.push_back({"SelectString", list_->SelectString(0, "one"), 0});
    // A height of 101 is refused against the list's 100-pixel height and leaves the height at 12,
    // while 20 is accepted with 0.
    cases.push_back({"SetItemHeight above the height", list_->SetItemHeight(101), -1});
    cases.push_back({"item height unchanged", list_->GetItemHeight(), 12});
    cases.push_back({"SetItemHeight", list_->SetItemHeight(20), 0});
    // A width below the minimum is raised to 50 and answered with 1. A negative width is refused
    // with 0 and the width stays at 50.
    cases.push_back({"SetColumnWidth(0, 20)", list_->SetColumnWidth(0, 20), 1});
    cases.push_back({"column width at least 50", ListPeek::Of(list_)->ColumnWidth(), 50});
    cases.push_back({"SetColumnWidth(0, -1)", list_->SetColumnWidth(0, -1), 0});
    cases.push_back({"column width kept", ListPeek::Of(list_)->ColumnWidth(), 50});
    // The label set here with column index 3 is the same label that ColumnLabel reads back at the
    // end.
    cases.push_back({"SetColumnLabel", list_->SetColumnLabel(3, "label"), 0});
    // With no editor open, GetEdittingStr answers -1. SetEdittingStr answers 0 and sets the last
    // error to ERROR_CAN_NOT_COMPLETE, which the next case reads.
    cases.push_back({"GetEdittingStr without an edit", list_->GetEdittingStr(buffer, 10), -1});
    cases.push_back({"SetEdittingStr without an edit", list_->SetEdittingStr(buffer), 0});
    cases.push_back({"its error", GetLastError(), ERROR_CAN_NOT_COMPLETE});
    // The checks run only after all the calls, and each failure is labelled with its case name.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    const char* expectedTexts[] = {"first", "zero", "uno", "two", "three"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(list_->GetItemText(i), expectedTexts[i]) << i;
    EXPECT_STREQ(ListPeek::Of(list_)->ColumnLabel(), "label");
}

// Item texts are cut to 255 bytes and labels to 64. A double-byte character that would straddle
// the limit is dropped whole: 254 'b' plus the two-byte character is 256 bytes, so the stored text
// ends after the 254 'b'.
TEST_F(ListTest, TextsAndLabelsAreCutWithoutSplittingACharacter) {
    MakeList();
    const std::string longText(300, 'a');
    list_->AddString(longText.c_str());
    EXPECT_EQ(list_->GetTextLen(0), 255);
    list_->InsertString(0, longText.c_str());
    list_->SetItemText(1, (std::string(254, 'b') + "\x82\xa0").c_str());  // a double-byte character at 255
    EXPECT_EQ(list_->GetTextLen(0), 255);
    EXPECT_EQ(std::string(list_->GetItemText(1)), std::string(254, 'b'));

    // A 100-character label keeps its first 64 characters, and a null label resets it to an empty
    // string.
    list_->SetColumnLabel(0, std::string(100, 'L').c_str());
    EXPECT_EQ(std::strlen(ListPeek::Of(list_)->ColumnLabel()), 64u);
    list_->SetColumnLabel(0, nullptr);
    EXPECT_STREQ(ListPeek::Of(list_)->ColumnLabel(), "");
}

// Each case gives whether a header row is used, how many items to add, whether the bar must show,
// and the range maximum and page expected when it does.
struct ScrollCase {
    const char* name;
    BOOL header;
    int items;
    bool shown;
    int max;
    int page;
};

TEST_F(ListTest, ShowsTheScrollBarWhenTheItemsDoNotFit) {
    // 100 pixels with a pitch of 15: six rows, five under a header.
    const ScrollCase cases[] = {
        {"six items fit", FALSE, 6, false, 0, 0},
        {"a seventh does not", FALSE, 7, true, 6, 6},
        {"under a header six do not", TRUE, 6, true, 5, 5},
        {"under a header five fit", TRUE, 5, false, 0, 0},
    };
    // Every case builds a fresh list and tears it down at the end, so the header setting and the
    // items do not carry into the next case. The expected maximum is the item count minus one and
    // the page is the number of visible rows: seven items give 6 and 6, and six items under a
    // header give 5 and 5.
    for (const auto& c : cases) {
        MakeList();
        list_->SetUseColumnHeader(c.header);
        FillList(list_, c.items);
        CKesStdScrollBar* bar = ListPeek::Of(list_)->Bar();
        EXPECT_EQ(IsWindowVisible(bar->GetWindowHandle()) != FALSE, c.shown) << c.name;
        if (c.shown) {
            int min = -1, max = -1;
            bar->GetScrollRange(&min, &max);
            EXPECT_EQ(min, 0) << c.name;
            EXPECT_EQ(max, c.max) << c.name;
            EXPECT_EQ(bar->GetScrollPage(), c.page) << c.name;
        }
        TearDown();
    }
}

// Selecting item 9 of ten scrolls the top to 4, which is 10 minus the six rows, so item 9 sits on
// the last row. ResetContent then returns the top to 0, clears the selection and the focus row,
// and hides the bar.
TEST_F(ListTest, ShrinkingBackHidesTheBarAndReturnsToTheTop) {
    MakeList();
    FillList(list_, 10);
    list_->SetCurSel(9);
    EXPECT_EQ(list_->GetTopIndex(), 4);
    list_->ResetContent();
    EXPECT_EQ(list_->GetTopIndex(), 0);
    EXPECT_EQ(list_->GetCurSel(), -1);
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), -1);
    EXPECT_FALSE(IsWindowVisible(ListPeek::Of(list_)->Bar()->GetWindowHandle()));
}

// The listener returns the value stored in results for each event code. An answer of 0 to
// OE_SELCHANGING or OE_SELCLEARING vetoes the change, yet SetCurSel still returns the requested
// index.
TEST_F(ListTest, ChangingTheSelectionAsksTheOwnerFirstAndReportsAfterwards) {
    MakeList();
    FillList(list_, 4);
    ListenTo(list_, {OE_SELCHANGING, OE_SELCHANGED, OE_SELCLEARING});

    g_listEvents.results[OE_SELCHANGING] = 0;
    EXPECT_EQ(list_->SetCurSel(2), 2);  // reported as done, but vetoed
    EXPECT_EQ(list_->GetCurSel(), -1);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events({OE_SELCHANGING}));

    // After Reset the change is no longer vetoed, so the selection and the focus row both move to
    // 2.
    g_listEvents.Reset();
    EXPECT_EQ(list_->SetCurSel(2), 2);
    EXPECT_EQ(list_->GetCurSel(), 2);
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 2);
    // Code 8 is sent within the call; code 9 arrives only through the queue.
    EXPECT_EQ(g_listEvents.codes, Events({OE_SELCHANGING}));
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events({OE_SELCHANGING, OE_SELCHANGED}));

    g_listEvents.Reset();
    // Selecting the current item again asks nothing. An index equal to the count is refused with
    // -1, also without an event.
    EXPECT_EQ(list_->SetCurSel(2), 2);  // the same item: nothing asked
    EXPECT_EQ(list_->SetCurSel(4), -1);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events());

    // A clear always answers -1, and the owner's reply to OE_SELCLEARING decides whether item 2
    // stays selected. Both asks are reported, and no OE_SELCHANGED follows either of them.
    g_listEvents.results[OE_SELCLEARING] = 0;
    EXPECT_EQ(list_->SetCurSel(-1), -1);
    EXPECT_EQ(list_->GetCurSel(), 2);
    g_listEvents.results[OE_SELCLEARING] = 1;
    EXPECT_EQ(list_->SetCurSel(-1), -1);
    EXPECT_EQ(list_->GetCurSel(), -1);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events({OE_SELCLEARING, OE_SELCLEARING}));
}

// The list listens to neither OE_SELCLEARING nor anything that answers it, so the clear goes
// through. It posts neither OE_SELCHANGED nor OE_SETFOCUS.
TEST_F(ListTest, ClearingWithoutAHandlerPostsNothing) {
    MakeList();
    FillList(list_, 3);
    list_->SetCurSel(1);
    PumpMessages(0);
    ListenTo(list_, {OE_SELCHANGED, OE_SETFOCUS});
    EXPECT_EQ(list_->SetCurSel(-1), -1);
    EXPECT_EQ(list_->GetCurSel(), -1);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events());
}

// Deleting item 0 moves the selection index from 3 to 2, so the same text, "item 3", stays
// selected and the focus row follows it. Deleting the selected item clears the selection, and none
// of these deletions asks or tells the owner.
TEST_F(ListTest, DeletingKeepsTheSameItemSelectedWithoutAnEvent) {
    MakeList();
    FillList(list_, 5);
    list_->SetCurSel(3);
    PumpMessages(0);
    ListenTo(list_, {OE_SELCHANGING, OE_SELCHANGED, OE_SELCLEARING});
    EXPECT_EQ(list_->DeleteItem(0), 0);
    EXPECT_EQ(list_->GetCurSel(), 2);
    EXPECT_STREQ(list_->GetItemText(2), "item 3");
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 2);
    EXPECT_EQ(list_->DeleteItem(2), 0);
    EXPECT_EQ(list_->GetCurSel(), -1);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events());
}

// From no selection, the first Down selects item 0. Down on the last item and Home both leave the
// selection where it is.
TEST_F(ListTest, ArrowKeysMoveTheSelection) {
    MakeList();
    FillList(list_, 3);
    list_->SetFocus();
    PressKey(window_, VK_DOWN);
    EXPECT_EQ(list_->GetCurSel(), 0);
    PressKey(window_, VK_DOWN);
    PressKey(window_, VK_DOWN);
    PressKey(window_, VK_DOWN);  // past the last item: refused
    EXPECT_EQ(list_->GetCurSel(), 2);
    PressKey(window_, VK_UP);
    EXPECT_EQ(list_->GetCurSel(), 1);
    PressKey(window_, VK_HOME);
    EXPECT_EQ(list_->GetCurSel(), 1);
}

TEST_F(ListTest, ClicksSelectTheRowUnderThePointer) {
    MakeList();
    FillList(list_, 3);
    ListenTo(list_, {OE_SETFOCUS, OE_SELCHANGED, OE_LDBLCLK});
    // With a 15-pixel pitch, y 35 falls in row 2. The click gives the list focus and selects item
    // 2, reporting OE_SETFOCUS and then OE_SELCHANGED. The later double click adds OE_LDBLCLK.
    ClickAt(window_, 50, 2 * 15 + 5);
    EXPECT_EQ(list_->GetCurSel(), 2);
    EXPECT_EQ(GetFocus(), window_);
    PostMouse(window_, WM_LBUTTONDBLCLK, 50, 5);
    EXPECT_EQ(g_listEvents.codes, Events({OE_SETFOCUS, OE_SELCHANGED, OE_LDBLCLK}));

    // A right click moves only the focus row.
    PostMouse(window_, WM_RBUTTONDOWN, 50, 20);
    // y 20 lies in row 1, so only the focus row moves there, and item 2 stays selected.
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 1);
    EXPECT_EQ(list_->GetCurSel(), 2);

    // Below the last item of an unscrolled list the row lies beyond
    // topIndex + count: the selection is cleared.
    ClickAt(window_, 50, 4 * 15 + 5);
    EXPECT_EQ(list_->GetCurSel(), -1);
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 4);
}

// With the top at 4, row r shows item 4 + r, and the six full rows show items 4 to 9. A click at y
// 95 is row 6, which would be item 10, so the selection stays at 4. y 80 is row 5, item 9, and
// none of these clicks scrolls.
TEST_F(ListTest, ClicksOnAScrolledListCountFromTheTopItem) {
    MakeList();
    FillList(list_, 10);
    list_->SetCurSel(9);  // top 4
    struct ClickCase {
        const char* name;
        int y;
        int selected;
    };
    const ClickCase cases[] = {
        {"first visible row", 5, 4},
        {"the cut row below the last item is refused", 6 * 15 + 5, 4},
        {"last item", 5 * 15 + 5, 9},
    };
    for (const auto& c : cases) {
        ClickAt(window_, 50, c.y);
        EXPECT_EQ(list_->GetCurSel(), c.selected) << c.name;
        EXPECT_EQ(list_->GetTopIndex(), 4) << c.name;
    }
    // The header row targets the item above the first visible one.
    list_->SetUseColumnHeader(TRUE);
    ClickAt(window_, 50, 5);
    EXPECT_EQ(list_->GetCurSel(), 3);
    EXPECT_EQ(list_->GetTopIndex(), 3);
}

TEST_F(ListTest, ScrollingKeepsTheTopWithinTheItems) {
    MakeList();
    FillList(list_, 10);  // six rows visible: the limit is 4
    list_->SetCurSel(1);
    CKesStdScrollBar* bar = ListPeek::Of(list_)->Bar();
    // Each step gives a scroll code, the thumb position used by the thumb codes, and the top index
    // expected afterwards.
    struct Step {
        const char* name;
        UINT code;
        int position;
        int top;
    };
    const Step steps[] = {
        {"line up at the top", SB_LINEUP, 0, 0},
        {"line down", SB_LINEDOWN, 0, 1},
        {"page down past the limit", SB_PAGEDOWN, 0, 4},
        {"line down at the end", SB_LINEDOWN, 0, 4},
        {"page up", SB_PAGEUP, 0, 0},
        {"thumb track", SB_THUMBTRACK, 3, 3},
        {"thumb track beyond the items", SB_THUMBTRACK, 500, 4},
        {"thumb track negative", SB_THUMBTRACK, -7, 0},
        {"thumb position changes nothing", SB_THUMBPOSITION, 3, 0},
    };
    // The bar position always equals the top. The focus row counts from the view, so item 1 is row
    // 1 at top 0 and row -3 at top 4. Paging clamps the top between 0 and 4, and so does thumb
    // tracking: 500 becomes 4 and -7 becomes 0.
    for (const auto& s : steps) {
        ScrollList(list_, s.code, s.position);
        EXPECT_EQ(list_->GetTopIndex(), s.top) << s.name;
        EXPECT_EQ(bar->GetScrollPos(), s.top) << s.name;
        EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 1 - s.top) << s.name;
    }

    // Selecting scrolls the item into view.
    list_->SetCurSel(8);
    EXPECT_EQ(list_->GetTopIndex(), 3);
    list_->SetCurSel(2);
    EXPECT_EQ(list_->GetTopIndex(), 2);
    // A negative top answers 0 and also leaves item 0 selected.
    EXPECT_EQ(list_->SetTopIndex(-5), 0);
    EXPECT_EQ(list_->GetCurSel(), 0);
    // Item 0 was selected already, so nothing scrolls it back into view.
    EXPECT_EQ(list_->SetTopIndex(50), 9);
    EXPECT_EQ(list_->GetCurSel(), 0);
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 0);
}

TEST_F(ListTest, SetTopIndexOnAnEmptyListFails) {
    MakeList();
    // With no items, SetTopIndex answers -1 and the top stays at 0.
    EXPECT_EQ(list_->SetTopIndex(3), -1);
    EXPECT_EQ(list_->GetTopIndex(), 0);
}

// Each edit test starts with four items in an editable list, with item 1 selected by a click on
// row 1. Only the edit events and OE_SELCHANGING are recorded.
class EditTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        MakeList();
        FillList(list_, 4);
        list_->SetEditable(TRUE);
        ClickAt(window_, 50, 15 + 5);  // selects item 1
        ListenTo(list_, {OE_EDITBEGIN, OE_EDITENDING, OE_EDITENDED, OE_SELCHANGING});
    }
    // Clicking row 1 again, on the item that is already selected, is what opens the editor. The
    // handle is null when no editor exists.
    HWND OpenEditor() {
        ClickAt(window_, 50, 15 + 5);
        CKesStdEditBox* editor = ListPeek::Of(list_)->Editor();
        return editor ? editor->GetWindowHandle() : nullptr;
    }
};

TEST_F(EditTest, ClickingTheSelectedItemOpensTheEditorOverItsRow) {
    // The editor is a child of the list and takes the focus. It covers row 1 from 17 to 31, inset
    // 2 pixels from each side of the 200-pixel width. The whole text "item 1" (0 to 6) is
    // selected, the limit is 255 like item texts, and the click reports only OE_EDITBEGIN.
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetParent(editor), window_);
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(TextOf(editor), "item 1");
    DWORD start = 0, end = 0;
    SendMessageA(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    EXPECT_EQ(SendMessageA(editor, EM_GETLIMITTEXT, 0, 0), 255);
    RECT frame;
    GetWindowRect(editor, &frame);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, 2);
    EXPECT_EQ(frame.top, 17);
    EXPECT_EQ(frame.right, 198);
    EXPECT_EQ(frame.bottom, 31);
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), 1);
    EXPECT_EQ(ListPeek::Of(list_)->EditColumn(), 0);
    EXPECT_EQ(g_listEvents.codes, Events({OE_EDITBEGIN}));

    char buffer[32] = {};
    // GetEdittingStr returns the editor text's length, 6. SetEdittingStr replaces that text and
    // answers TRUE.
    EXPECT_EQ(list_->GetEdittingStr(buffer, sizeof(buffer)), 6);
    EXPECT_STREQ(buffer, "item 1");
    char replacement[] = "set by owner";
    EXPECT_TRUE(list_->SetEdittingStr(replacement));
    EXPECT_EQ(TextOf(editor), "set by owner");
}

TEST_F(EditTest, EnterStoresTheTextAndEscapeKeepsTheItem) {
    struct KeyCase {
        const char* name;
        UINT key;
        const char* stored;
    };
    const KeyCase cases[] = {
        {"Enter", VK_RETURN, "changed"},
        {"Escape", VK_ESCAPE, "item 1"},
    };
    // Each case restores the item text and clears the recorded codes, so both keys start alike.
    // Both keys destroy the editor, return the focus to the list and report OE_EDITENDING and then
    // OE_EDITENDED. Only Enter writes the text into the item.
    for (const auto& c : cases) {
        list_->SetItemText(1, "item 1");
        g_listEvents.codes.clear();
        HWND editor = OpenEditor();
        ASSERT_NE(editor, nullptr) << c.name;
        SetWindowTextA(editor, "changed");
        PressKey(editor, c.key);
        EXPECT_FALSE(IsWindow(editor)) << c.name;
        EXPECT_EQ(ListPeek::Of(list_)->Editor(), nullptr) << c.name;
        EXPECT_EQ(ListPeek::Of(list_)->EditItem(), -1) << c.name;
        EXPECT_STREQ(list_->GetItemText(1), c.stored) << c.name;
        EXPECT_EQ(GetFocus(), window_) << c.name;
        EXPECT_EQ(g_listEvents.codes, Events({OE_EDITBEGIN, OE_EDITENDING, OE_EDITENDED})) << c.name;
    }
}

TEST_F(EditTest, TheOwnerCanKeepTheEditorOpen) {
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // An answer of 0 to OE_EDITENDING keeps the editor open. The click on item 3 neither selects
    // it nor writes the text, and Enter is held back too.
    g_listEvents.results[OE_EDITENDING] = 0;
    SetWindowTextA(editor, "kept");
    ClickAt(window_, 50, 3 * 15 + 5);  // another item
    EXPECT_TRUE(IsWindow(editor));
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(list_->GetCurSel(), 1);
    EXPECT_STREQ(list_->GetItemText(1), "item 1");
    // The focus row stays on the clicked row, so the editor's own lost
    // focus does not end the edit either.
    EXPECT_EQ(ListPeek::Of(list_)->FocusRow(), 3);
    PressKey(editor, VK_RETURN);
    EXPECT_TRUE(IsWindow(editor));

    // Once the owner answers 1, the next click ends the edit and writes "kept" before it selects
    // item 3. The events come in order: the edit ends before the selection change is asked.
    g_listEvents.results[OE_EDITENDING] = 1;
    g_listEvents.codes.clear();
    ClickAt(window_, 50, 3 * 15 + 5);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_STREQ(list_->GetItemText(1), "kept");
    EXPECT_EQ(list_->GetCurSel(), 3);
    EXPECT_EQ(g_listEvents.codes, Events({OE_EDITENDING, OE_EDITENDED, OE_SELCHANGING}));
}

TEST_F(EditTest, AnEditNeverWritesIntoAnotherItem) {
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(editor, "edited");
    // An item above goes: the edit follows its item.
    list_->DeleteItem(0);
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), 0);
    list_->InsertString(0, "new first");
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), 1);
    EXPECT_EQ(list_->GetCurSel(), 1);
    PressKey(editor, VK_RETURN);
    EXPECT_STREQ(list_->GetItemText(1), "edited");
    EXPECT_STREQ(list_->GetItemText(0), "new first");

    // The edited item goes: the edit is dropped and writes nothing.
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(editor, "lost");
    // Deleting the edited item destroys the editor without writing its text anywhere.
    list_->DeleteItem(1);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), -1);
    for (int i = 0; i < list_->GetCount(); ++i) EXPECT_STRNE(list_->GetItemText(i), "lost") << i;

    // Items have shifted, so this click selects item 1 first, and OpenEditor's second click then
    // opens the editor.
    ClickAt(window_, 50, 15 + 5);
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    list_->ResetContent();
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), -1);
}

TEST_F(EditTest, AnOwnerEndingTheEditFromItsOwnHandlerEndsItOnce) {
    // Statics stand in for captures, because the handler must be a lambda without captures to
    // convert to a function pointer. SetCurSel inside OE_EDITENDING does not end the edit a second
    // time: the handler runs once. The limit of 5 only bounds the calls if it did re-enter.
    static CKesListBox* s_list;
    static int s_nested;
    s_list = list_;
    s_nested = 0;
    list_->AddOwnerHandler(OE_EDITENDING, [](LONG_PTR) -> LONG {
        ++s_nested;
        if (s_nested < 5) s_list->SetCurSel(0);  // tries to end the same edit again
        return 1;
    }, 0);
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    PressKey(editor, VK_RETURN);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(s_nested, 1);
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), -1);
}

TEST_F(EditTest, NoEditorOpensOnARowOutOfView) {
    // Eight more items make twelve, and two line-downs put the top at 2, so the selected item 1 is
    // above the view. Begin(50) then opens nothing. Item 7 is on the last full row (rows show
    // items 2 to 7), so selecting it does not scroll, and Begin opens the editor on it.
    FillList(list_, 8);  // twelve items, six rows
    ScrollList(list_, SB_LINEDOWN);
    ScrollList(list_, SB_LINEDOWN);  // the selected item 1 is above the view
    ListPeek::Of(list_)->Begin(50);
    EXPECT_EQ(ListPeek::Of(list_)->Editor(), nullptr);
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), -1);
    list_->SetCurSel(7);  // the last full row
    ListPeek::Of(list_)->Begin(50);
    ASSERT_NE(ListPeek::Of(list_)->Editor(), nullptr);
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), 7);
}

TEST_F(EditTest, ANotEditableListOpensNoEditor) {
    // With editing turned off, the second click opens nothing and posts no event.
    list_->SetEditable(FALSE);
    EXPECT_EQ(OpenEditor(), nullptr);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events());
}

TEST_F(EditTest, DestroyingTheListTakesTheOpenEditorWithIt) {
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // Destroying the list destroys its child editor and clears the editor state and the wrapper's
    // handle. Item 1 keeps its text even after the queue is pumped.
    DestroyWindow(window_);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(ListPeek::Of(list_)->Editor(), nullptr);
    EXPECT_EQ(ListPeek::Of(list_)->EditItem(), -1);
    EXPECT_EQ(list_->GetWindowHandle(), nullptr);
    PumpMessages(0);
    EXPECT_STREQ(list_->GetItemText(1), "item 1");
}

TEST_F(EditTest, TheEditorAsksForEnterAndEscapeInsideADialog) {
    HWND editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    MSG enter = {};
    enter.hwnd = editor;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    MSG tab = enter;
    tab.wParam = VK_TAB;
    // Each query passes the key message in lParam. The editor wants Enter but not Tab, so a dialog
    // still moves on with Tab while Enter reaches the editor.
    EXPECT_TRUE(SendMessageA(editor, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
    EXPECT_FALSE(SendMessageA(editor, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)) & DLGC_WANTMESSAGE);
}

// A drop of one file, as the shell hands it over.
HDROP MakeDrop(const char* name) {
    // The size covers the header, the name's bytes, and two zero bytes: one ends the name and one
    // ends the list. memcpy copies no terminator, so GMEM_ZEROINIT supplies both zeros and also
    // leaves fWide zero, which marks the names as ANSI.
    const size_t size = sizeof(DROPFILES) + std::strlen(name) + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the header's start to the first name, which is placed right after
    // the header.
    files->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(files) + sizeof(DROPFILES), name, std::strlen(name));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

TEST_F(ListTest, DroppedFilesReachTheOwnerOrAreFinished) {
    MakeList();
    // Accepting files sets WS_EX_ACCEPTFILES on the list window.
    list_->SetWindowAcceptable(TRUE);
    EXPECT_TRUE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    HDROP unheard = MakeDrop("C:\\a.txt");
    SendMessageA(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(unheard), 0);
    // The stored handle starts as a dummy value of 1, so the null read back proves that
    // GetDropFileInfo overwrote it. With no OE_DROPFILES listener, the drop is finished inside the
    // send and its memory is freed, as GlobalFlags shows.
    HDROP stored = reinterpret_cast<HDROP>(1);
    list_->GetDropFileInfo(&stored);
    EXPECT_EQ(stored, nullptr);  // finished: nobody was listening
    EXPECT_EQ(GlobalFlags(unheard), UINT(GMEM_INVALID_HANDLE));

    // With a listener, the handle is kept, OE_DROPFILES is posted, and GetDropFileInfo hands back
    // the same handle, which the receiver must then release with DragFinish.
    ListenTo(list_, {OE_DROPFILES});
    HDROP heard = MakeDrop("C:\\b.txt");
    SendMessageA(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(heard), 0);
    PumpMessages(0);
    EXPECT_EQ(g_listEvents.codes, Events({OE_DROPFILES}));
    list_->GetDropFileInfo(&stored);
    EXPECT_EQ(stored, heard);
    char name[MAX_PATH] = {};
    DragQueryFileA(stored, 0, name, sizeof(name));
    EXPECT_STREQ(name, "C:\\b.txt");
    DragFinish(stored);
}

// Moving the pointer over the list makes the list take the mouse capture. Moving it onto the
// visible bar releases that capture, so the real click from SendInput reaches the bar.
TEST_F(ListTest, ARealClickOnTheScrollBarReachesItWhileThePointerHoversTheList) {
    MakeList();
    FillList(list_, 20);
    HWND bar = ListPeek::Of(list_)->Bar()->GetWindowHandle();
    ASSERT_TRUE(IsWindowVisible(bar));
    RECT barFrame;
    GetWindowRect(bar, &barFrame);
    RECT listFrame;
    GetWindowRect(window_, &listFrame);

    // Over the list, the list holds the capture.
    SetCursorPos(listFrame.left + 40, listFrame.top + 40);
    PumpMessages(100);
    EXPECT_EQ(GetCapture(), window_);

    // Onto the scroll bar's lower page area, then a real click.
    const int x = (barFrame.left + barFrame.right) / 2;
    const int y = barFrame.bottom - 30;
    SetCursorPos(x, y);
    PumpMessages(100);
    EXPECT_NE(GetCapture(), window_);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    // PumpUntil waits up to 2000 ms for the scroll, and the extra pump lets the remaining input
    // settle before the checks.
    PumpUntil([&] { return list_->GetTopIndex() != 0; }, 2000);
    PumpMessages(100);
    EXPECT_EQ(list_->GetTopIndex(), 6);  // one page down
    EXPECT_EQ(ListPeek::Of(list_)->Bar()->GetScrollPos(), 6);
    // The pointer is moved off the list before the test ends.
    SetCursorPos(1020, 760);
    PumpMessages(50);
}

}  // namespace
