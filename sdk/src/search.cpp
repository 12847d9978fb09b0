// Search hits and Shift-JIS matching.
#include "almanook_sdk/search.h"

#include <string>

#include "almanook_sdk/tool_site.h"

namespace {

bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Length in bytes of the character that starts at text[at].
size_t CharacterLength(std::string_view text, size_t at) {
    return IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

// One character folded to a single case: ASCII and full-width Latin
// upper-case letters become lower case.
unsigned FoldedCharacter(std::string_view text, size_t at, size_t length) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1) {
        unsigned c = byte(0);
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    }
    unsigned c = byte(0) << 8 | byte(1);
    return c >= 0x8260 && c <= 0x8279 ? c + 0x21 : c;  // Ａ..Ｚ to ａ..ｚ
}

bool MatchesAt(std::string_view text, size_t at, std::string_view key) {
    size_t k = 0;
    while (k < key.size()) {
        if (at >= text.size()) return false;
        size_t textLength = CharacterLength(text, at);
        size_t keyLength = CharacterLength(key, k);
        if (textLength != keyLength ||
            FoldedCharacter(text, at, textLength) != FoldedCharacter(key, k, keyLength)) {
            return false;
        }
        at += textLength;
        k += keyLength;
    }
    return true;
}

}  // namespace

bool SearchStopRequested(const SearchJobRecord& job) { return static_cast<uint32_t>(job.stop) != 0; }

bool SendSearchHit(const SearchJobRecord& job, std::string_view text) {
    if (SearchStopRequested(job)) return false;
    HWND window = WindowOfObject(job.window);
    if (!window) return false;
    std::string line;
    for (size_t at = 0; at < text.size();) {
        size_t length = CharacterLength(text, at);
        if (line.size() + length > kSearchHitMaxBytes) break;
        if (length == 1 && (text[at] == '\r' || text[at] == '\n' || text[at] == '\t'))
            line += ' ';
        else
            line.append(text.substr(at, length));
        at += length;
    }
    SendMessageA(window, GM_SEARCHHIT, reinterpret_cast<WPARAM>(line.c_str()), 0);
    return true;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view key) {
    if (key.empty()) return true;
    for (size_t at = 0; at < text.size(); at += CharacterLength(text, at)) {
        if (MatchesAt(text, at, key)) return true;
    }
    return false;
}
