/*
 * Stores items as GlobalAlloc'd records in a vector of pointers. The vector owns every record it
 * holds and frees them on removal or clearing.
 */
#include "list_items.h"

#include <new>

KesListItem* KesListItems::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return records[static_cast<size_t>(index)];
}

KesListItem* KesListItems::NewRecord() {
    return static_cast<KesListItem*>(GlobalAlloc(GMEM_ZEROINIT, sizeof(KesListItem)));
}

bool KesListItems::Insert(int index, KesListItem* record) {
    try {
        // An index outside 0 to Count() is not checked.
        records.insert(records.begin() + index, record);
    } catch (const std::bad_alloc&) {
        // The record is freed here too, so ownership passes in on every call.
        GlobalFree(record);
        return false;
    }
    return true;
}

void KesListItems::Remove(int index) {
    // The index must be valid; it is not checked.
    GlobalFree(records[static_cast<size_t>(index)]);
    records.erase(records.begin() + index);
}

void KesListItems::Clear() {
    for (KesListItem* record : records) GlobalFree(record);
    records.clear();
}
