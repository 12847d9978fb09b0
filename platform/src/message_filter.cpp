#include "platform/message_filter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct FilterEntry {
    int id;
    HWND scope;
    MessageFilter filter;
};

// One hook per thread; the filters of the thread in registration order.
struct ThreadFilters {
    HHOOK hook = nullptr;
    std::vector<FilterEntry> entries;
    int nextId = 1;
    // A filter that calls IsDialogMessage makes the system take messages
    // again; those are not filtered a second time.
    bool running = false;
};

thread_local ThreadFilters filters;

bool InScope(HWND scope, HWND target) {
    return target && (target == scope || IsChild(scope, target));
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE && !filters.running) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        filters.running = true;
        // Every message of the thread passes here, so nothing is allocated.
        // A filter may add or remove filters while it runs: entries are
        // found again by id after each call, a removed one is not called,
        // and one added meanwhile waits for the next message.
        const int endId = filters.nextId;
        int lastId = 0;
        for (;;) {
            auto entry = std::find_if(filters.entries.begin(), filters.entries.end(),
                                      [lastId](const FilterEntry& e) { return e.id > lastId; });
            if (entry == filters.entries.end() || entry->id >= endId) break;
            lastId = entry->id;
            if (!InScope(entry->scope, message->hwnd)) continue;
            // The filter runs from a copy: its entry may go while it runs.
            MessageFilter filter = entry->filter;
            if (filter(*message)) {
                message->message = WM_NULL;
                message->wParam = 0;
                message->lParam = 0;
                break;
            }
        }
        filters.running = false;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

MessageFilterRegistration::MessageFilterRegistration(HWND scope, MessageFilter filter) {
    if (!filters.hook) {
        filters.hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
        if (!filters.hook) return;
    }
    id_ = filters.nextId++;
    filters.entries.push_back({id_, scope, std::move(filter)});
}

MessageFilterRegistration::~MessageFilterRegistration() { Reset(); }

MessageFilterRegistration::MessageFilterRegistration(MessageFilterRegistration&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

MessageFilterRegistration& MessageFilterRegistration::operator=(MessageFilterRegistration&& other) noexcept {
    if (this != &other) {
        Reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void MessageFilterRegistration::Reset() {
    if (!id_) return;
    std::erase_if(filters.entries, [this](const FilterEntry& entry) { return entry.id == id_; });
    id_ = 0;
    if (filters.entries.empty() && filters.hook) {
        UnhookWindowsHookEx(filters.hook);
        filters.hook = nullptr;
    }
}

bool IsKeyboardMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }
