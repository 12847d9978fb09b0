#pragma once
// Whether a block is an allocation in use on one of the process's heaps:
// how the run tells that the tool's destructor freed the object.
#include <windows.h>

// The heap that holds `block` as an allocation in use, or null.
HANDLE HeapHolding(const void* block);
// Whether `block` is still an allocation in use on `heap`.
bool StillAllocated(HANDLE heap, const void* block);
