#pragma once
// One level of undo: the last delete or change a tool made, as the step that
// reverts it. A new change replaces the step; undoing uses it up.
#include <functional>
#include <string>
#include <utility>

class UndoSlot {
public:
    // `revert` puts the data back as it was before the change (through the
    // tool's usual saving); it returns false when it could not.
    void Set(std::function<bool()> revert) { revert_ = std::move(revert); }
    void Clear() { revert_ = nullptr; }
    bool Available() const { return static_cast<bool>(revert_); }
    // Reverts the last change; false when there was none or it failed.
    bool Run() {
        if (!revert_) return false;
        std::function<bool()> revert = std::move(revert_);
        revert_ = nullptr;
        return revert();
    }

private:
    std::function<bool()> revert_;
};
