#pragma once
// The item storage of the list boxes: records in display order.
#include <windows.h>

#include <vector>

// One item. Allocated zero-filled with GlobalAlloc, one block per item.
struct KesListItem {
    LONG_PTR value;  // plain 0, check state, or the item's bitmap handle
    char text[256];
    DWORD data;
    COLORREF color;
};

struct KesListItems {
    std::vector<KesListItem*> records;

    int Count() const { return static_cast<int>(records.size()); }
    // Null when out of range.
    KesListItem* At(int index) const;
    // A new zero-filled record, or null when memory ran out.
    static KesListItem* NewRecord();
    // Inserts before `index` (Count() appends); false, freeing the record,
    // when memory ran out.
    bool Insert(int index, KesListItem* record);
    void Remove(int index);
    void Clear();
};
