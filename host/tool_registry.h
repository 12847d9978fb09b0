#pragma once
// The tools the program keeps: at most five entries of library handle, tool
// object and ToolId, in order of registration. The registry owns neither
// library nor object. Changed only on the main thread; looked up also from
// tool threads, so every operation holds one lock.
#include <windows.h>

#include <mutex>
#include <vector>

#include "platform/ansi_string.h"
#include "host/tool_contract.h"

struct RegisteredTool {
    HMODULE library;
    ToolObject* tool;
    ToolId id;
};

class ToolRegistry {
public:
    static constexpr int kCapacity = 5;

    // Appends an entry; returns the new number of entries, or -1 when the
    // registry is full or an argument is null.
    int Register(HMODULE library, ToolObject* tool);
    ToolObject* FindTool(ToolId id) const;
    HMODULE FindLibrary(ToolId id) const;
    // Removes the first entry with the ToolId; returns the number left, or -1
    // when none has it.
    int Remove(ToolId id);
    int Count() const;
    std::vector<RegisteredTool> Entries() const;

    // The settings section of the first registered tool with the ToolId: its
    // name text. False when none is registered or its name pointer is null.
    bool SectionName(ToolId id, AnsiString* name) const;

private:
    mutable std::mutex mutex_;
    std::vector<RegisteredTool> entries_;
};
