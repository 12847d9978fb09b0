// The image, checked and to-do list boxes: their columns and operations, the
// check toggle and its event, the to-do list's packed dates, its three-column
// hit test and its date editor.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <kestro/kes_checked_list_box.h>
#include <kestro/kes_image_list_box.h>

#include <vector>

#include "list_fixture.h"
#include "window_finder.h"

namespace {

using Events = std::vector<int>;

// Fixture that creates the lists through Make, keeps every one in lists_, and tears them down
// before the base fixture's own teardown.
class ColumnListTest : public ListTest {
protected:
    // Each list's window is destroyed before its object is deleted, and all lists go before
    // ListTest::TearDown runs.
    void TearDown() override {
        for (CKesListBox* list : lists_) {
            list->DestroyKesCtrl();
            delete list;
        }
        ListTest::TearDown();
    }
    // Creates a list of type List under the fixture's parent window, records it for teardown, and
    // pumps messages so creation has settled before the test inspects it; the default width of 300
    // is what the expected column widths in the tests are derived from.
    template <typename List>
    List* Make(int width = 300, int height = 100) {
        RECT rect = MakeRect(10, 10, width, height);
        List* list = List::NewKesCtrl(parent_.Handle(), "", &rect, 8);
        lists_.push_back(list);
        PumpMessages(0);
        return list;
    }
    std::vector<CKesListBox*> lists_;
};

// With the default width of 300, the image and checked lists split into 32 + 264 = 296, and the
// to-do list into 32 + 100 + 164 = 296.
TEST_F(ColumnListTest, FactoriesSetTheColumnWidths) {
    CKesImageListBox* image = Make<CKesImageListBox>();
    CKesCheckedListBox* checked = Make<CKesCheckedListBox>();
    CKesToDoListBox* toDo = Make<CKesToDoListBox>();
    for (CKesListBox* list : lists_) {
        EXPECT_EQ(ClassName(list->GetWindowHandle()), "KESLISTBOX");
    }
    EXPECT_EQ(ImagePeek::Of(image)->ColumnWidth(), 264);
    EXPECT_EQ(ImagePeek::Of(image)->LeftColumnWidth(), 32);
    EXPECT_EQ(CheckedPeek::Of(checked)->ColumnWidth(), 264);
    EXPECT_EQ(CheckedPeek::Of(checked)->LeftColumnWidth(), 32);
    EXPECT_EQ(ToDoPeek::Of(toDo)->ColumnWidth(), 100);
    EXPECT_EQ(ToDoPeek::Of(toDo)->LeftColumnWidth(), 32);
    EXPECT_EQ(ToDoPeek::Of(toDo)->DateColumnWidth(), 164);
}

// Column 0 is the text column, 1 the left (picture or check) column and 2 the to-do date column.
// Widths below a floor are raised to it: 16 for the left column, 50 for text, 32 for the date. A
// negative width answers 0 and changes nothing, and SetColumnLabel answers 0 even when the label
// is stored.
TEST_F(ColumnListTest, ColumnWidthsAndLabelsGoToTheColumnNamed) {
    CKesImageListBox* image = Make<CKesImageListBox>();
    CKesToDoListBox* toDo = Make<CKesToDoListBox>();
    struct Case {
        const char* name;
        int result;
        int expected;
    };
    // The braced initializer evaluates its elements in order, so each getter row sees the setter
    // calls in the rows above it.
    const Case cases[] = {
        {"image: left column at least 16", image->SetColumnWidth(1, 10), 1},
        {"image: left column", ImagePeek::Of(image)->LeftColumnWidth(), 16},
        {"image: no column 2, still 1", image->SetColumnWidth(2, 100), 1},
        {"image: negative width", image->SetColumnWidth(0, -3), 0},
        {"image: text column at least 50", image->SetColumnWidth(0, 20), 1},
        {"image: text column", ImagePeek::Of(image)->ColumnWidth(), 50},
        {"to-do: date column at least 32", toDo->SetColumnWidth(2, 10), 1},
        {"to-do: date column", ToDoPeek::Of(toDo)->DateColumnWidth(), 32},
        {"to-do: left column", toDo->SetColumnWidth(1, 40), 1},
        {"to-do: left column width", ToDoPeek::Of(toDo)->LeftColumnWidth(), 40},
        {"to-do: negative", toDo->SetColumnWidth(2, -1), 0},
        {"to-do: date column kept", ToDoPeek::Of(toDo)->DateColumnWidth(), 32},
        {"label result", toDo->SetColumnLabel(2, "Due"), 0},
        {"label of an unknown column", toDo->SetColumnLabel(3, "x"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
    image->SetColumnLabel(1, "Pic");
    image->SetColumnLabel(0, "Text");
    // The image list has no column 2, so this label is dropped and the two labels set above stay
    // as they were.
    image->SetColumnLabel(2, "ignored");
    EXPECT_STREQ(ImagePeek::Of(image)->LeftColumnLabel(), "Pic");
    EXPECT_STREQ(ImagePeek::Of(image)->ColumnLabel(), "Text");
    toDo->SetColumnLabel(1, "Done");
    EXPECT_STREQ(ToDoPeek::Of(toDo)->DateColumnLabel(), "Due");
    EXPECT_STREQ(ToDoPeek::Of(toDo)->LeftColumnLabel(), "Done");
}

// AddItem answers the new item's index. InsertItem at 0 shifts "one" to index 1, which is why its
// picture and its data of 5 are read back at index 1.
TEST_F(ColumnListTest, ItemsCarryTheirPictureOrCheckInTheValue) {
    CKesImageListBox* image = Make<CKesImageListBox>();
    CKesCheckedListBox* checked = Make<CKesCheckedListBox>();
    HBITMAP picture = CreateBitmap(2, 2, 1, 1, nullptr);
    EXPECT_EQ(image->AddItem(picture, "one", 5), 1);
    EXPECT_EQ(image->InsertItem(0, nullptr, "zero", 4), 0);
    EXPECT_EQ(image->GetItemImage(1), picture);
    // Out-of-range reads answer nullptr, and out-of-range writes answer -1 and change nothing.
    EXPECT_EQ(image->GetItemImage(2), nullptr);
    EXPECT_EQ(image->SetItemImage(0, picture), 0);
    EXPECT_EQ(image->SetItemImage(2, picture), -1);
    EXPECT_EQ(image->GetItemImage(0), picture);
    EXPECT_EQ(image->GetItemData(1), 5u);
    // The string operations do nothing on these lists.
    EXPECT_EQ(image->AddString("s"), 0);
    EXPECT_EQ(image->InsertString(0, "s"), 0);
    EXPECT_EQ(image->DeleteString(0), 0);
    // The count is still 2: the three string calls above answered 0 but neither added nor removed
    // items.
    EXPECT_EQ(image->GetCount(), 2);
    EXPECT_EQ(image->DeleteItem(0), 0);
    EXPECT_EQ(image->GetCount(), 1);
    // The list never deletes the picture.
    EXPECT_EQ(GetObjectType(picture), DWORD(OBJ_BITMAP));

    EXPECT_EQ(checked->AddString("s"), 0);
    EXPECT_EQ(checked->GetCount(), 0);
    EXPECT_EQ(checked->AddItem(1, "a", 0), 1);
    EXPECT_EQ(checked->InsertItem(0, 0, "b", 0), 0);
    // Check values are stored as given, so 7 reads back as 7. An out-of-range read gives 0, and
    // the out-of-range write at index 5 is ignored.
    EXPECT_EQ(checked->GetItemCheck(1), 1);
    EXPECT_EQ(checked->GetItemCheck(0), 0);
    EXPECT_EQ(checked->GetItemCheck(5), 0);
    checked->SetItemCheck(0, 7);
    checked->SetItemCheck(5, 1);
    EXPECT_EQ(checked->GetItemCheck(0), 7);
    // The test owns the bitmap, so it frees it once the list no longer holds it.
    DeleteObject(picture);
}

// A click at x 10 falls inside the 32-pixel check column, and y 20 lands on the second row.
TEST_F(ColumnListTest, AClickOnTheCheckBoxOfTheSelectedItemTogglesIt) {
    CKesCheckedListBox* list = Make<CKesCheckedListBox>();
    HWND window = list->GetWindowHandle();
    list->AddItem(0, "first", 0);
    list->AddItem(1, "second", 0);
    list->SetEditable(TRUE);
    // From here on, the listed event codes are recorded in g_listEvents.codes.
    ListenTo(list, {OE_EDITBEGIN, OE_EDITENDING, OE_EDITENDED});

    // The first click only moves the selection; the check stays 1 and no edit events are raised.
    ClickAt(window, 10, 15 + 5);  // the box of an item not selected: only selects
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemCheck(1), 1);
    EXPECT_EQ(g_listEvents.codes, Events());

    // A click on the check box of the already selected item flips 1 to 0 at once. It raises begin
    // and ended without ending, and leaves no item in edit (-1).
    ClickAt(window, 10, 15 + 5);
    EXPECT_EQ(list->GetItemCheck(1), 0);
    EXPECT_EQ(g_listEvents.codes, Events({OE_EDITBEGIN, OE_EDITENDED}));  // no code 12
    EXPECT_EQ(ListPeek::Of(list)->EditItem(), -1);
    ClickAt(window, 10, 15 + 5);
    EXPECT_EQ(list->GetItemCheck(1), 1);

    // On the text the editor opens, right of the check column.
    ClickAt(window, 100, 15 + 5);
    CKesStdEditBox* editor = ListPeek::Of(list)->Editor();
    ASSERT_NE(editor, nullptr);
    RECT frame;
    GetWindowRect(editor->GetWindowHandle(), &frame);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, 32);
    EXPECT_EQ(frame.right, 32 + 264 - 2);
    EXPECT_EQ(list->GetItemCheck(1), 1);
    // Escape closes the editor, and the list drops its editor pointer.
    PressKey(editor->GetWindowHandle(), VK_ESCAPE);
    EXPECT_EQ(ListPeek::Of(list)->Editor(), nullptr);
}

// Adjust takes an x position and a row rectangle, returns the column hit and narrows the rectangle
// to that column. The check column comes back with left and right set to 0. In the to-do list,
// text spans L + 2 = 34 to L + T = 132 and the date spans L + T + 2 = 134 to L + T + D = 296. In
// the checked list, text runs from 32 to L + T - 2 = 294.
TEST_F(ColumnListTest, TheHitTestsSplitTheRowIntoColumns) {
    CKesCheckedListBox* checked = Make<CKesCheckedListBox>();
    CKesToDoListBox* toDo = Make<CKesToDoListBox>();
    struct HitCase {
        const char* name;
        bool toDoList;
        int x;
        int column;
        int left;
        int right;
    };
    // L = 32, T = 264 (checked) or 100 (to-do), D = 164, M = 300 - 2.
    const HitCase cases[] = {
        {"checked: check box", false, 5, 1, 0, 0},
        {"checked: x = 0 is text", false, 0, 0, 32, 294},
        {"checked: text", false, 200, 0, 32, 294},
        {"to-do: check box", true, 31, 1, 0, 0},
        {"to-do: x = L is the date", true, 32, 2, 134, 296},
        {"to-do: text", true, 33, 0, 34, 132},
        {"to-do: x = L + T is the date", true, 132, 2, 134, 296},
        {"to-do: x = 0 is the date", true, 0, 2, 134, 296},
    };
    for (const auto& c : cases) {
        // The rectangle is rebuilt for each case because Adjust overwrites it; its top must come
        // through unchanged.
        RECT rect = {0, 17, 300, 31};
        const int column = c.toDoList ? ToDoPeek::Of(toDo)->Adjust(c.x, &rect)
                                      : CheckedPeek::Of(checked)->Adjust(c.x, &rect);
        EXPECT_EQ(column, c.column) << c.name;
        EXPECT_EQ(rect.left, c.left) << c.name;
        EXPECT_EQ(rect.right, c.right) << c.name;
        EXPECT_EQ(rect.top, 17) << c.name;
    }
    // The date column stops at the right limit.
    toDo->SetColumnWidth(2, 400);
    RECT rect = {0, 17, 300, 31};
    ToDoPeek::Of(toDo)->Adjust(200, &rect);
    EXPECT_EQ(rect.right, 298);
}

// The year goes in the bits from 16 up, the month in bits 8 to 15 and the day in the low 8 bits.
// For example, 2009 = 0x7D9, 12 = 0x0C and 24 = 0x18 give 0x07D90C18. Hour and weekday are not
// packed.
TEST(PackedDates, PackYearMonthAndDay) {
    CKesToDoListBox list;
    SYSTEMTIME time = {};
    time.wYear = 2009;
    time.wMonth = 12;
    time.wDay = 24;
    time.wHour = 13;
    time.wDayOfWeek = 4;
    EXPECT_EQ(list.ConvertToDateData(time), 0x07D90C18u);
    time.wMonth = 0x10C;  // only the low 8 bits of the month count
    EXPECT_EQ(list.ConvertToDateData(time), 0x07D90C18u);

    // ConvertToSysTime fills only year, month and day; the hour and milliseconds preset here must
    // survive untouched.
    SYSTEMTIME read = {};
    read.wHour = 7;
    read.wMilliseconds = 999;
    list.ConvertToSysTime(0x07D90C18, &read);
    EXPECT_EQ(read.wYear, 2009);
    EXPECT_EQ(read.wMonth, 12);
    EXPECT_EQ(read.wDay, 24);
    EXPECT_EQ(read.wHour, 7);
    EXPECT_EQ(read.wMilliseconds, 999);
}

// Fixture with a to-do list whose item 1 carries the packed date 2010-01-05 as its item data. A
// click at x 200 falls in the date column (134 to 296) and selects item 1. Listening starts only
// after that click, so the selection raises no recorded events.
class DateEditTest : public ColumnListTest {
protected:
    void SetUp() override {
        ColumnListTest::SetUp();
        list_ = nullptr;
        toDo_ = Make<CKesToDoListBox>();
        window_ = toDo_->GetWindowHandle();
        SYSTEMTIME date = {};
        date.wYear = 2010;
        date.wMonth = 1;
        date.wDay = 5;
        toDo_->AddItem(0, "first", 0);
        // For the to-do list, the item data passed to AddItem is the packed date that GetItemDate
        // later reads back.
        toDo_->AddItem(0, "second", toDo_->ConvertToDateData(date));
        toDo_->SetEditable(TRUE);
        ClickAt(window_, 200, 15 + 5);  // selects item 1
        ListenTo(toDo_, {OE_EDITBEGIN, OE_EDITENDING, OE_EDITENDED});
    }
    // A second click in the date column of the already selected item opens the picker. The method
    // returns nullptr when no picker appeared, so callers assert on the result.
    HWND OpenPicker() {
        ClickAt(window_, 200, 15 + 5);
        CKesStdDateTime* picker = ToDoPeek::Of(toDo_)->DateEditor();
        return picker ? picker->GetWindowHandle() : nullptr;
    }
    // Only the date fields are set; every time field is left at zero.
    static void SetPickerDate(HWND picker, WORD year, WORD month, WORD day) {
        SYSTEMTIME date = {};
        date.wYear = year;
        date.wMonth = month;
        date.wDay = day;
        SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
    }

    CKesToDoListBox* toDo_ = nullptr;
};

// The picker is a focused child of the list, placed on the same 134 to 296 span the hit test gives
// the date column, and it starts on the item's stored date.
TEST_F(DateEditTest, TheDateColumnOpensAPickerOnTheItemsDate) {
    HWND picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(ClassName(picker), "SysDateTimePick32");
    EXPECT_EQ(GetParent(picker), window_);
    EXPECT_EQ(GetFocus(), picker);
    RECT frame;
    GetWindowRect(picker, &frame);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, 134);
    EXPECT_EQ(frame.right, 296);
    EXPECT_EQ(ToDoPeek::Of(toDo_)->EditColumn(), 2);
    SYSTEMTIME shown = {};
    SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_EQ(shown.wYear, 2010);
    EXPECT_EQ(shown.wMonth, 1);
    EXPECT_EQ(shown.wDay, 5);
    // No text edit is open.
    char buffer[16];
    // With only the date picker open, the text-edit getter answers -1.
    EXPECT_EQ(toDo_->GetEdittingStr(buffer, sizeof(buffer)), -1);
}

// The day advances on each pass, so each key has to write its own new value for the check on item
// 1 to pass.
TEST_F(DateEditTest, EnterAndEscapeBothStoreThePickersDate) {
    const UINT keys[] = {VK_RETURN, VK_ESCAPE};
    WORD day = 20;
    for (UINT key : keys) {
        g_listEvents.codes.clear();
        HWND picker = OpenPicker();
        ASSERT_NE(picker, nullptr) << key;
        SetPickerDate(picker, 2011, 3, day);
        PressKey(picker, key);
        EXPECT_FALSE(IsWindow(picker)) << key;
        EXPECT_EQ(ToDoPeek::Of(toDo_)->DateEditor(), nullptr) << key;
        // 2011-03-20 packs to (2011 << 16) | (3 << 8) | 20 on the first pass, and to day 21 on the
        // second.
        EXPECT_EQ(toDo_->GetItemData(1), (2011u << 16) | (3u << 8) | day) << key;
        EXPECT_EQ(toDo_->GetItemDate(1), toDo_->GetItemData(1)) << key;
        EXPECT_EQ(toDo_->GetItemData(0), 0u) << key;
        // Unlike the check toggle, closing the picker raises the ending event between begin and
        // ended.
        EXPECT_EQ(g_listEvents.codes, Events({OE_EDITBEGIN, OE_EDITENDING, OE_EDITENDED})) << key;
        ++day;
    }
}

// When the owner answers 0 to the ending event, the picker stays open and focused, the selection
// stays on item 1, and the stored date remains 2010-01-05. Once the owner answers 1, the same
// click stores 2012-02-29 and moves the selection to item 0.
TEST_F(DateEditTest, TheOwnerCanKeepThePickerOpen) {
    HWND picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    g_listEvents.results[OE_EDITENDING] = 0;
    SetPickerDate(picker, 2012, 2, 29);
    ClickAt(window_, 200, 5);  // the other item
    EXPECT_TRUE(IsWindow(picker));
    EXPECT_EQ(GetFocus(), picker);
    EXPECT_EQ(toDo_->GetCurSel(), 1);
    EXPECT_EQ(toDo_->GetItemDate(1), 0x07DA0105u);

    g_listEvents.results[OE_EDITENDING] = 1;
    ClickAt(window_, 200, 5);
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_EQ(toDo_->GetItemDate(1), 0x07DC021Du);
    EXPECT_EQ(toDo_->GetCurSel(), 0);
}

TEST_F(DateEditTest, EditorsReportTheirLostFocusToKilledEditFocus) {
    // The editor's lost focus is posted to the editor itself, carrying the
    // list's own callback and the list.
    struct Case {
        const char* name;
        int x;
        int column;
    };
    const Case cases[] = {
        {"text editor", 60, 0},
        {"date picker", 200, 2},
    };
    for (const auto& c : cases) {
        // Item 1 is already selected from SetUp, so one click opens the editor. x 60 falls in the
        // to-do text column (34 to 132) and x 200 in the date column.
        ClickAt(window_, c.x, 15 + 5);
        ASSERT_EQ(ToDoPeek::Of(toDo_)->EditColumn(), c.column) << c.name;
        CKesStdCtrl* editor = c.column == 0 ? static_cast<CKesStdCtrl*>(ListPeek::Of(toDo_)->Editor())
                                            : ToDoPeek::Of(toDo_)->DateEditor();
        ASSERT_NE(editor, nullptr) << c.name;
        HWND editorWindow = editor->GetWindowHandle();
        // Moving focus to the list takes it from the editor. The posted event is then peeked
        // without being removed, so that the message pump below can deliver it and close the
        // editor.
        SetFocus(window_);
        MSG posted = {};
        ASSERT_TRUE(PeekMessageA(&posted, editorWindow, KESM_OWNEREVENT, KESM_OWNEREVENT, PM_NOREMOVE)) << c.name;
        EXPECT_EQ(posted.wParam, reinterpret_cast<WPARAM>(&CKesListBox::KilledEditFocus)) << c.name;
        EXPECT_EQ(posted.lParam, reinterpret_cast<LPARAM>(toDo_)) << c.name;
        PumpMessages(0);
        EXPECT_FALSE(IsWindow(editorWindow)) << c.name;
        EXPECT_EQ(ToDoPeek::Of(toDo_)->EditItem(), -1) << c.name;
    }
}

// Deleting the item being edited destroys the picker without storing its date, and the remaining
// item keeps a date of 0.
TEST_F(DateEditTest, DeletingTheItemDropsTheDateEdit) {
    HWND picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    SetPickerDate(picker, 2015, 5, 5);
    toDo_->DeleteItem(1);
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_EQ(ToDoPeek::Of(toDo_)->DateEditor(), nullptr);
    EXPECT_EQ(toDo_->GetItemDate(0), 0u);
}

// Out-of-range reads answer 0 and out-of-range writes are ignored, while SetItemDate on a valid
// index writes straight into the item data.
TEST_F(DateEditTest, GettersOutOfRangeAnswerZero) {
    EXPECT_EQ(toDo_->GetItemDate(2), 0u);
    EXPECT_EQ(toDo_->GetItemDate(-1), 0u);
    toDo_->SetItemDate(2, 5);
    toDo_->SetItemDate(0, 0x07D90C18);
    EXPECT_EQ(toDo_->GetItemData(0), 0x07D90C18u);
}

}  // namespace
