/*
 * Copies text or bytes from pointers that may not be valid, first asking VirtualQuery which
 * regions from the pointer on are committed and readable, so a bad address gives false rather than
 * a fault. ReleaseList is one process-wide object whose mutex guards both its copied lines and its
 * kept texts.
 */
#include "core/release_list.h"

#include <cstring>

namespace {

bool IsReadable(const MEMORY_BASIC_INFORMATION& info) {
    if (info.State != MEM_COMMIT) return false;
    if (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return (info.Protect & readable) != 0;
}

// The number of bytes from `at` that may be read, up to `wanted`; 0 when none.
size_t ReadableSpan(const char* at, size_t wanted) {
    // Each pass queries the region that holds at + span and moves span to that region's end: with
    // 256 readable bytes left in the first region and 1024 wanted, span becomes 256 and the next
    // region is checked.
    size_t span = 0;
    while (span < wanted) {
        MEMORY_BASIC_INFORMATION info = {};
        if (VirtualQuery(at + span, &info, sizeof(info)) != sizeof(info) || !IsReadable(info)) break;
        const char* end = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        span += static_cast<size_t>(end - (at + span));
    }
    // The last region may reach past wanted, so the span is cut back to it.
    return span < wanted ? span : wanted;
}

}  // namespace

bool CopyReadableText(const char* text, size_t maxBytes, std::string* out) {
    out->clear();
    if (!text) return false;
    const size_t readable = ReadableSpan(text, maxBytes);
    if (readable == 0) return false;
    size_t length = 0;
    while (length < readable && text[length]) ++length;
    // The scan stops at readable, so a text with no zero inside that span keeps only those bytes.
    out->assign(text, length);
    return true;
}

bool CopyReadableBytes(const void* at, size_t size, void* out) {
    if (!at || ReadableSpan(static_cast<const char*>(at), size) < size) return false;
    memcpy(out, at, size);
    return true;
}

ReleaseList& ReleaseList::Instance() {
    static ReleaseList list;
    return list;
}

void ReleaseList::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
    kept_.clear();
}

bool ReleaseList::AddCopy(const char* text) {
    std::string line;
    if (!CopyReadableText(text, kReleaseNoteMaxBytes, &line)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(std::move(line));
    return true;
}

std::vector<std::string> ReleaseList::Lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool ReleaseList::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.empty();
}

const char* ReleaseList::Keep(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.push_back(text);
    // A deque keeps its earlier elements in place on push_back, so pointers already handed out
    // stay valid.
    return kept_.back().c_str();
}
