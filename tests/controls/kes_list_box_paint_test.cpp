// What the list boxes paint: selected rows with and without the focus, the
// header bar, dotted item lines, check boxes, pictures and the to-do date
// column. Pixels are read back from the list's window after it has painted.
#include <gtest/gtest.h>
#include <kestro/kes_checked_list_box.h>
#include <kestro/kes_image_list_box.h>

#include <string>

#include "list_fixture.h"

namespace {

const int kPitch = 15;  // item height 12 + 3

// Rows start at y 3, inside the sunken edge, and are kPitch apart. Row 1 is sampled at y 15 + 3 +
// 5 = 23, at x 150, right of any text.
TEST_F(ListTest, TheSelectedRowShowsWhetherTheListHasTheFocus) {
    MakeList();
    FillList(list_, 3);
    list_->SetCurSel(1);
    list_->SetFocus();
    PumpMessages(0);
    {
        WindowPixels focused(window_);
        EXPECT_EQ(focused.At(150, kPitch + 3 + 5), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(focused.At(150, 3 + 5), GetSysColor(COLOR_WINDOW));
        // The text of the selected row is drawn in the highlight text colour.
        EXPECT_EQ(focused.Count(3, kPitch + 3, 60, kPitch + 15, IsDark), 0);
        EXPECT_GT(focused.Count(3, 3, 60, 15, IsDark), 0);
        // The sunken outer edge.
        EXPECT_NE(focused.At(0, 50), GetSysColor(COLOR_WINDOW));
    }
    parent_.Focus();
    PumpMessages(0);
    WindowPixels unfocused(window_);
    // Without the focus the selected row is light grey, and its text is dark again.
    EXPECT_EQ(unfocused.At(150, kPitch + 3 + 5), RGB(221, 221, 221));
    EXPECT_GT(unfocused.Count(3, kPitch + 3, 60, kPitch + 15, IsDark), 0);
}

TEST_F(ListTest, RowTextTakesTheItemsColourUnlessTheRowIsSelected) {
    MakeList();
    FillList(list_, 3);
    for (int i = 0; i < 3; ++i) list_->SetItemColor(i, RGB(255, 0, 0));
    list_->SetCurSel(1);
    struct Case {
        const char* name;
        bool listFocused;
        int row;
        bool red;
    };
    const Case cases[] = {
        {"plain row, list focused", true, 0, true},
        {"selected row, list focused", true, 1, false},
        {"plain row, list not focused", false, 2, true},
        {"selected row, list not focused", false, 1, false},
    };
    for (const auto& c : cases) {
        if (c.listFocused) {
            list_->SetFocus();
        } else {
            parent_.Focus();
        }
        PumpMessages(0);
        WindowPixels pixels(window_);
        // Row tops follow 3 + row * kPitch, so row 2 starts at y 33.
        const int top = 3 + c.row * kPitch;
        // Red pixels appear only on rows that are not selected, whether or not the list has the
        // focus.
        EXPECT_EQ(pixels.Count(3, top, 100, top + 12, IsRed) > 0, c.red) << c.name;
        if (!c.listFocused && !c.red) {
            // A selected row of an unfocused list is drawn in a dark text colour instead of the
            // item's own colour.
            EXPECT_GT(pixels.Count(3, top, 100, top + 12, IsDark), 0) << c.name;
        }
    }
}

TEST_F(ListTest, RowTextStopsAtTheTextColumn) {
    MakeList();
    // Sixty W characters are wider than the control, so text reaches past x 80 while column 0
    // spans the full width.
    list_->AddString(std::string(60, 'W').c_str());
    {
        WindowPixels pixels(window_);
        EXPECT_GT(pixels.Count(80, 3, 196, 15, IsDark), 0);  // the full-width column
    }
    // Setting column 0 to 80 pixels clips the row text at x 80.
    list_->SetColumnWidth(0, 80);
    WindowPixels pixels(window_);
    EXPECT_GT(pixels.Count(3, 3, 80, 15, IsDark), 0);
    EXPECT_EQ(pixels.Count(80, 3, 196, 15, IsDark), 0);
}

TEST_F(ListTest, TheHeaderBarPushesTheRowsDown) {
    MakeList();
    FillList(list_, 2);
    list_->SetColumnLabel(0, "Name");
    list_->SetUseColumnHeader(TRUE);
    list_->SetCurSel(0);
    list_->SetFocus();
    PumpMessages(0);
    WindowPixels pixels(window_);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The header band, sampled at y 9, has the button face colour across the width.
    EXPECT_EQ(pixels.At(10, 9), face);
    EXPECT_EQ(pixels.At(190, 9), face);
    // The label is centred: dark pixels between x 80 and 120, none near the left.
    EXPECT_GT(pixels.Count(80, 4, 120, 15, IsDark), 0);  // the centred label
    EXPECT_EQ(pixels.Count(4, 4, 60, 15, IsDark), 0);
    // The raised edge: light top-left, dark bottom-right.
    EXPECT_NE(pixels.At(10, 2), face);
    EXPECT_NE(pixels.At(10, 16), face);
    // Row 0, selected, starts below the header.
    EXPECT_EQ(pixels.At(150, kPitch + 3 + 5), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ListTest, LeftColumnListsSplitTheHeaderIntoTwoCells) {
    // The left column's cell spans x 2 to L + 2 (L = 32), the text column's
    // follows it; each has a raised edge.
    for (bool image : {true, false}) {
        RECT rect = MakeRect(10, 10, 200, 100);
        // The cast gives both branches of the conditional one type.
        CKesListBox* list = image ? static_cast<CKesListBox*>(CKesImageListBox::NewKesCtrl(parent_.Handle(), "", &rect, 3))
                                  : CKesCheckedListBox::NewKesCtrl(parent_.Handle(), "", &rect, 4);
        list->SetUseColumnHeader(TRUE);
        list->SetColumnLabel(0, "Name");
        WindowPixels pixels(list->GetWindowHandle());
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(pixels.At(20, 9), face) << image;
        // With L = 32 the left cell ends at x 33 and the text cell starts at x 34; both edge
        // pixels differ from the face colour.
        EXPECT_NE(pixels.At(33, 9), face) << image;  // the left cell's right edge
        EXPECT_NE(pixels.At(34, 9), face) << image;  // the text cell's left edge
        EXPECT_EQ(pixels.At(40, 9), face) << image;
        EXPECT_EQ(pixels.Count(4, 4, 32, 15, IsDark), 0) << image;  // no label on the left
        EXPECT_GT(pixels.Count(36, 4, 196, 15, IsDark), 0) << image;
        list->DestroyKesCtrl();
        delete list;
    }
}

TEST_F(ListTest, ItemLinesAreDottedBetweenRows) {
    MakeList();
    FillList(list_, 2);
    list_->SetUseItemLine(TRUE);
    WindowPixels pixels(window_);
    auto grey = [](COLORREF c) { return c == RGB(221, 221, 221); };
    int onLine = 0;
    // Sampling x 10 to 189 gives 180 pixels at y kPitch + 1. More than 40 grey but fewer than all
    // 180 means a broken line.
    for (int x = 10; x < 190; ++x) onLine += grey(pixels.At(x, kPitch + 1)) ? 1 : 0;
    EXPECT_GT(onLine, 40);
    EXPECT_LT(onLine, 180);  // dotted, not solid
}

TEST_F(ListTest, EveryPaintValidatesTheWindow) {
    MakeList();
    FillList(list_, 2);
    InvalidateRect(window_, nullptr, TRUE);
    UpdateWindow(window_);
    RECT update;
    // The update region is empty after UpdateWindow, so the paint validated the window.
    EXPECT_FALSE(GetUpdateRect(window_, &update, FALSE));
}

struct CheckCase {
    const char* name;
    UINT itemHeight;
    int check;
    int boxLeft;
    int boxSide;
    bool red;
};

TEST_F(ListTest, CheckBoxesAreScaledToTheRowAndShowTheirState) {
    const CheckCase cases[] = {
        {"checked, 12 pixels", 12, 1, 10, 12, true},
        {"clear, 12 pixels", 12, 0, 10, 12, false},
        {"checked, 40 pixels: at most 32", 40, 1, 0, 32, true},
    };
    for (const auto& c : cases) {
        RECT rect = MakeRect(10, 10, 200, 100);
        CKesCheckedListBox* list = CKesCheckedListBox::NewKesCtrl(parent_.Handle(), "", &rect, 3);
        // The box side follows the item height, capped at 32: a 12-pixel row gets a 12-pixel box
        // at x 10, a 40-pixel row a 32-pixel box at x 0.
        list->SetItemHeight(c.itemHeight);
        list->AddItem(c.check, "a", 0);
        WindowPixels pixels(list->GetWindowHandle());
        const int top = 3;
        const int reds = pixels.Count(c.boxLeft, top, c.boxLeft + c.boxSide, top + c.boxSide, IsRed);
        EXPECT_EQ(reds > 0, c.red) << c.name;
        // Nothing of the box outside its square.
        EXPECT_EQ(pixels.Count(c.boxLeft + c.boxSide, top, 32, top + c.boxSide, IsRed), 0) << c.name;
        EXPECT_GT(pixels.Count(c.boxLeft, top, c.boxLeft + c.boxSide, top + c.boxSide, IsDark), 0) << c.name;
        // The row shows around the box.
        if (c.boxLeft > 0) {
            // Two pixels left of the box the row background shows through.
            EXPECT_EQ(pixels.At(c.boxLeft - 2, top + 2), GetSysColor(COLOR_WINDOW)) << c.name;
        }
        list->DestroyKesCtrl();
        delete list;
    }
}

TEST_F(ListTest, PicturesAreStretchedIntoTheLeftColumn) {
    RECT rect = MakeRect(10, 10, 200, 100);
    CKesImageListBox* list = CKesImageListBox::NewKesCtrl(parent_.Handle(), "", &rect, 3);
    HDC screen = GetDC(nullptr);
    // A 4 x 4 bitmap filled with solid green is used as the first item's picture.
    HBITMAP green = CreateCompatibleBitmap(screen, 4, 4);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, green);
    RECT all = {0, 0, 4, 4};
    HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    list->AddItem(green, "a", 0);
    list->AddItem(nullptr, "b", 0);
    WindowPixels pixels(list->GetWindowHandle());
    // Green at (10, 3) and (21, 14) shows the 4 x 4 picture stretched over the row, while (23, 8)
    // shows the window colour again.
    EXPECT_EQ(pixels.At(10, 3), RGB(0, 200, 0));
    EXPECT_EQ(pixels.At(21, 14), RGB(0, 200, 0));
    EXPECT_EQ(pixels.At(23, 8), GetSysColor(COLOR_WINDOW));
    // Without a picture the whole row is dark grey, its text on top.
    EXPECT_EQ(pixels.At(150, kPitch + 3 + 5), RGB(64, 64, 64));
    EXPECT_EQ(pixels.At(5, kPitch + 3 + 5), RGB(64, 64, 64));
    list->DestroyKesCtrl();
    delete list;
    DeleteObject(green);
}

TEST_F(ListTest, TheToDoDateColumnShowsOnlyWhenThereIsRoomForIt) {
    RECT rect = MakeRect(10, 10, 300, 100);
    CKesToDoListBox* list = CKesToDoListBox::NewKesCtrl(parent_.Handle(), "", &rect, 3);
    SYSTEMTIME date = {};
    date.wYear = 2010;
    date.wMonth = 1;
    date.wDay = 5;
    // The date value comes from the list's own conversion.
    list->AddItem(0, "a", list->ConvertToDateData(date));
    list->SetColumnLabel(2, "Date");
    list->SetUseColumnHeader(TRUE);
    {
        WindowPixels pixels(list->GetWindowHandle());
        // With the header on, row 0 starts one pitch down. Dark pixels right of x 138 are the date
        // text; the existing comment gives the date's format.
        EXPECT_GT(pixels.Count(138, kPitch + 3, 296, kPitch + 15, IsDark), 20);  // 2010/01/05
        EXPECT_EQ(pixels.At(140, 9), GetSysColor(COLOR_BTNFACE));  // its header cell
        EXPECT_GT(pixels.Count(134, 4, 296, 15, IsDark), 0);  // its label
    }
    // Column 0 grows to 400 pixels, wider than the 300-pixel control, so there is no room for the
    // date column: both its text and its header label disappear.
    list->SetColumnWidth(0, 400);
    {
        WindowPixels pixels(list->GetWindowHandle());
        EXPECT_EQ(pixels.Count(138, kPitch + 3, 296, kPitch + 15, IsDark), 0);
        EXPECT_EQ(pixels.Count(134, 4, 296, 15, IsDark), 0);
    }
    list->DestroyKesCtrl();
    delete list;
}

}  // namespace
