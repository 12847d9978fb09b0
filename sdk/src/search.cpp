// Search hits and Shift-JIS matching.
#include "almanook_sdk/search.h"

#include <string>

#include "almanook_sdk/search_text.h"
#include "almanook_sdk/text_codec.h"
#include "almanook_sdk/tool_site.h"

bool SearchStopRequested(const SearchJobRecord& job) { return static_cast<uint32_t>(job.stop) != 0; }

bool SendSearchHit(const SearchJobRecord& job, std::string_view text) {
    if (SearchStopRequested(job)) return false;
    HWND window = WindowOfObject(job.window);
    if (!window) return false;
    std::string line;
    // Whole characters are copied: with 254 bytes taken, a double-byte character next would make
    // 256, so the line ends at 254. Only one-byte characters are tested for breaks and tabs, so a
    // trail byte is never replaced.
    for (size_t at = 0; at < text.size();) {
        size_t length = AnsiCharacterLength(text, at);
        if (line.size() + length > kSearchHitMaxBytes) break;
        if (length == 1 && (text[at] == '\r' || text[at] == '\n' || text[at] == '\t'))
            line += ' ';
        else
            line.append(text.substr(at, length));
        at += length;
    }
    // SendMessageA waits for the window to handle the hit, so line only has to live until it
    // returns.
    SendMessageA(window, GM_SEARCHHIT, reinterpret_cast<WPARAM>(line.c_str()), 0);
    return true;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view key) {
    // Both sides are decoded to UTF-8 and the key normalised anew on each call.
    return SearchKeyFromAnsi(key).FoundIn(AnsiToUtf8(text));
}
