/*
 * Stores kept tools in a mutex-guarded vector in registration order. Each lookup scans that vector
 * and matches the ToolId captured when the tool was registered, so when ids repeat, the earliest
 * entry wins.
 */
#include "host/tool_registry.h"

int ToolRegistry::Register(HMODULE library, ToolObject* tool) {
    if (!library || !tool) return -1;
    std::lock_guard<std::mutex> hold(mutex_);
    if (static_cast<int>(entries_.size()) >= kCapacity) return -1;
    entries_.push_back({library, tool, ToolIdOf(tool)});
    // The count after appending, so success is never 0: the first entry returns 1.
    return static_cast<int>(entries_.size());
}

ToolObject* ToolRegistry::FindTool(ToolId id) const {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const RegisteredTool& entry : entries_)
        if (entry.id == id) return entry.tool;
    return nullptr;
}

HMODULE ToolRegistry::FindLibrary(ToolId id) const {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const RegisteredTool& entry : entries_)
        if (entry.id == id) return entry.library;
    return nullptr;
}

int ToolRegistry::Remove(ToolId id) {
    std::lock_guard<std::mutex> hold(mutex_);
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->id == id) {
            // erase keeps the remaining entries in registration order.
            entries_.erase(entry);
            return static_cast<int>(entries_.size());
        }
    }
    return -1;
}

int ToolRegistry::Count() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return static_cast<int>(entries_.size());
}

std::vector<RegisteredTool> ToolRegistry::Entries() const {
    std::lock_guard<std::mutex> hold(mutex_);
    // A copy, so callers can walk it without holding the lock.
    return entries_;
}

bool ToolRegistry::SectionName(ToolId id, AnsiString* name) const {
    std::lock_guard<std::mutex> hold(mutex_);
    for (const RegisteredTool& entry : entries_) {
        if (entry.id != id) continue;
        const char* text = ToolNameOf(entry.tool);
        if (!text) return false;
        *name = text;
        return true;
    }
    return false;
}
