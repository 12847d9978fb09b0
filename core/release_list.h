#pragma once
// The release notes gathered for the about box: one list for the whole
// process, emptied at every opening of the box and filled through the main
// window's HM_ADDRELEASENOTE.
#include <windows.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <deque>
#include <vector>

// At most this much of one posted text is read.
inline constexpr size_t kReleaseNoteMaxBytes = 1024;

class ReleaseList {
public:
    static ReleaseList& Instance();

    void Clear();
    // Appends a copy of the text. A null pointer, or one that does not point
    // at readable memory of this process, is ignored; at most
    // kReleaseNoteMaxBytes of the text are read. Returns true when a line was
    // added.
    bool AddCopy(const char* text);
    std::vector<std::string> Lines() const;
    bool Empty() const;

    // Texts handed out for posting: each stays valid until the next Clear,
    // so a post never points at memory that has gone before it is handled.
    const char* Keep(const std::string& text);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::deque<std::string> kept_;  // elements never move
};

// Copies up to maxBytes of a zero-terminated text that may lie anywhere,
// reading only committed, readable memory of the process. False when the
// pointer is null or its first byte cannot be read; a text cut by unreadable
// memory or by the limit ends there.
bool CopyReadableText(const char* text, size_t maxBytes, std::string* out);

// Copies exactly `size` bytes from `at` when all of them lie in readable
// memory of the process; false (and nothing copied) otherwise.
bool CopyReadableBytes(const void* at, size_t size, void* out);
