/*
 * Holds the width, edit-rectangle and cell arithmetic shared by the list boxes whose narrow left
 * column precedes the text. All results are pure functions of the widths passed in.
 */
#include "left_column_list.h"

#include <algorithm>

int SetLeftColumnListWidth(int column, int width, int& textWidth, int& leftWidth) {
    if (width < 0) return 0;
    // Only the column named is changed; the other keeps its width.
    if (column == 0) textWidth = std::max(width, 50);
    if (column == 1) leftWidth = std::max(width, 16);
    return 1;
}

int LeftColumnListEditLimit(int listWidth, int scrollBarWidth) {
    // For example, a width of 300 with a 17-pixel bar gives 283; with no bar it gives 298.
    return scrollBarWidth > 0 ? listWidth - scrollBarWidth : listWidth - 2;
}

int LeftColumnListEditRect(int x, RECT* rect, int leftWidth, int textWidth, int limit) {
    if (x > 0 && x < leftWidth) {
        rect->left = rect->right = 0;
        return 1;
    }
    rect->left = leftWidth;
    // For example, left 16, text 100, limit 283 gives 16 to 114.
    rect->right = std::min(leftWidth + textWidth - 2, limit);
    return 0;
}

void LeftColumnListHeaderCells(int leftWidth, int textWidth, int headerHeight, int scrollBarWidth,
                               RECT* leftCell, RECT* textCell) {
    const int bottom = headerHeight + 2;
    *leftCell = RECT{2, 2, leftWidth + 2, bottom};
    *textCell = RECT{leftWidth + 2, 2, leftWidth + 2 + textWidth - (scrollBarWidth > 0 ? scrollBarWidth - 2 : 0),
                     bottom};
}

RECT LeftColumnListTextCell(int leftWidth, int textWidth, int textLimit, int rowHeight) {
    // Starts 3 pixels into the text column.
    return RECT{leftWidth + 3, 0, std::min(leftWidth + textWidth, textLimit), rowHeight};
}
