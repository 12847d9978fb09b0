#pragma once
// What the two list boxes with a narrow left column (a check box or a picture
// per item, then the text) have in common. Column 0 is the text, column 1 the
// left column.
#include <windows.h>

// Sets a column's width (the text at least 50, the left column at least 16
// pixels); 0 for a negative width, else 1.
int SetLeftColumnListWidth(int column, int width, int& textWidth, int& leftWidth);

// How far right an in-place editor may reach: the list's width less a shown
// scroll bar, else less the frame.
int LeftColumnListEditLimit(int listWidth, int scrollBarWidth);

// The in-place edit rectangle for a click at x: a click in the left column
// gives an empty rectangle and 1 (nothing to edit as text), else the text
// column up to `limit` (the list's width less the scroll bar) and 0.
int LeftColumnListEditRect(int x, RECT* rect, int leftWidth, int textWidth, int limit);

// The header's two cells: the left column's, then the text's, which stops
// short of a shown scroll bar.
void LeftColumnListHeaderCells(int leftWidth, int textWidth, int headerHeight, int scrollBarWidth,
                               RECT* leftCell, RECT* textCell);

// Where a row's text is drawn, `textLimit` being the list's text limit.
RECT LeftColumnListTextCell(int leftWidth, int textWidth, int textLimit, int rowHeight);
