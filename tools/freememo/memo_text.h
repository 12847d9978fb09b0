#pragma once
// What the free memo makes of a memo's text (UTF-8): its title, the order of
// the list, the search hit's text and a file name for an export. Plain C++
// without Windows headers.
#include <cstdint>
#include <string>
#include <string_view>

// The first line that holds more than white space, trimmed, at most
// `characters` characters ("…" where cut); "（空のメモ）" for a memo without
// any.
std::string MemoTitle(std::string_view text, size_t characters = 100);

// The list's order: pinned memos first, then the most recently changed,
// then by file name.
struct MemoOrderKey {
    bool pinned;
    uint64_t changed;  // FILETIME
    std::string_view fileName;
};
bool ListsBefore(const MemoOrderKey& a, const MemoOrderKey& b);

// "<title>: <up to 40 characters around the first match>" for the match at
// [begin, end) of the text; the title at most 30 characters.
std::string MemoHitText(std::string_view text, size_t begin, size_t end);

// A file name for the memo (without extension) made from its title: the
// characters Windows does not allow in names become "_", trailing spaces
// and dots go, at most 60 characters, a reserved device name gets a "_"
// before it; "メモ" when nothing is left.
std::string ExportFileStem(std::string_view title);
