#pragma once
// The ToolIds of the open tool windows, the one activated last in front.
// While the lock flag is set, the changing operations do nothing. One lock
// guards the list and the flag for each operation, so tools may read it from
// their own threads.
#include <cstdint>
#include <mutex>
#include <vector>

#include "host/tool_contract.h"

class WindowStack {
public:
    // Moves the ToolId to the front (inserting it when absent).
    void MoveToFront(ToolId id);
    // Removes the first occurrence of the ToolId.
    void Remove(ToolId id);
    void Clear();
    void SetLocked(bool locked);
    bool Locked() const;
    // The ToolId at that position from the front (only the low 16 bits of the
    // position count), or -1 beyond the end.
    ToolId At(uint32_t position) const;
    std::vector<ToolId> Entries() const;

private:
    mutable std::mutex mutex_;
    std::vector<ToolId> ids_;
    bool locked_ = false;
};
