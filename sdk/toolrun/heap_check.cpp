/*
 * Finds which process heap holds a block as a live allocation, by asking HeapValidate of each heap
 * in turn. StillAllocated later asks that same heap again.
 */
#include "heap_check.h"

#include <vector>

HANDLE HeapHolding(const void* block) {
    std::vector<HANDLE> heaps(64);
    DWORD count = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    // GetProcessHeaps returns the full count even when the buffer is too small, so the buffer is
    // grown and the heaps are listed again.
    if (count > heaps.size()) {
        heaps.resize(count);
        count = GetProcessHeaps(count, heaps.data());
    }
    for (DWORD i = 0; i < count && i < heaps.size(); ++i) {
        if (HeapValidate(heaps[i], 0, block)) return heaps[i];
    }
    return nullptr;
}

bool StillAllocated(HANDLE heap, const void* block) { return HeapValidate(heap, 0, block) != 0; }
