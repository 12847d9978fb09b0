/*
 * Keeps ToolIds front-first in a vector under one mutex. The three changing methods return at once
 * while locked_ is set, so SetLocked(true) freezes the order until the flag is cleared.
 */
#include "host/window_stack.h"

#include <algorithm>

void WindowStack::MoveToFront(ToolId id) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (locked_) return;
    auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found != ids_.end()) ids_.erase(found);
    // Erasing first keeps the id only once: [3,5,7] with 7 becomes [7,3,5].
    ids_.insert(ids_.begin(), id);
}

void WindowStack::Remove(ToolId id) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (locked_) return;
    auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found != ids_.end()) ids_.erase(found);
}

void WindowStack::Clear() {
    std::lock_guard<std::mutex> hold(mutex_);
    if (locked_) return;
    ids_.clear();
}

void WindowStack::SetLocked(bool locked) {
    std::lock_guard<std::mutex> hold(mutex_);
    locked_ = locked;
}

bool WindowStack::Locked() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return locked_;
}

ToolId WindowStack::At(uint32_t position) const {
    std::lock_guard<std::mutex> hold(mutex_);
    // Position 0x10002 masks to index 2.
    size_t index = position & 0xFFFFu;
    return index < ids_.size() ? ids_[index] : kNoToolId;
}

std::vector<ToolId> WindowStack::Entries() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return ids_;
}
