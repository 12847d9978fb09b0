/*
 * Derives from a memo's UTF-8 text what the free memo shows. The title is the first line holding a
 * non-blank character, trimmed of ASCII and ideographic spaces and cut to a character count. The
 * hit text joins a 30-character title to a search excerpt, and the export stem turns a title into
 * a usable Windows file name. ListsBefore orders two memos for the list. Lengths are counted by
 * decoding one UTF-8 character at a time, while trimming and cutting work on byte views.
 */
#include "freememo/memo_text.h"

#include "almanook_sdk/search_text.h"
#include "almanook_sdk/text_codec.h"
#include "kit/formats/format_error.h"

namespace {

// U+FEFF counts as blank, so a line holding only a stray byte-order mark gives no title.
bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == '\r' || c == '\n' || c == 0xFEFF; }

// At most `characters` characters of the UTF-8 text, "…" where cut.
std::string Shortened(std::string_view text, size_t characters) {
    // The count is in characters, not bytes: "abcdef" with 3 stops at byte 3 and gives "abc…",
    // while text of exactly 3 characters ends with at at its size and comes back uncut.
    size_t at = 0, count = 0;
    char32_t c;
    while (at < text.size() && count < characters) {
        DecodeUtf8(text, &at, &c);
        ++count;
    }
    if (at >= text.size()) return std::string(text);
    return std::string(text.substr(0, at)) + Utf8Literal(u8"…");
}

// The ideographic space is matched by its three whole UTF-8 bytes, so trimming removes only
// complete spaces and leaves other multibyte characters intact.
std::string_view Trimmed(std::string_view line) {
    // Leading blanks: ASCII and the ideographic space (E3 80 80).
    for (;;) {
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            line.remove_prefix(1);
        } else if (line.substr(0, 3) == "\xE3\x80\x80") {
            line.remove_prefix(3);
        } else {
            break;
        }
    }
    for (;;) {
        if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.remove_suffix(1);
        } else if (line.size() >= 3 && line.substr(line.size() - 3) == "\xE3\x80\x80") {
            line.remove_suffix(3);
        } else {
            break;
        }
    }
    return line;
}

bool HasContent(std::string_view line) {
    char32_t c;
    for (size_t at = 0; at < line.size();) {
        DecodeUtf8(line, &at, &c);
        if (!IsBlank(c)) return true;
    }
    return false;
}

}  // namespace

std::string MemoTitle(std::string_view text, size_t characters) {
    // The leading byte-order mark is dropped first so that it does not become part of the title.
    if (text.substr(0, 3) == kUtf8ByteOrderMark) text.remove_prefix(3);
    size_t start = 0;
    // Using "<=" lets the loop also look at an empty last piece. CR LF counts as two ends with an
    // empty line between them, which HasContent then skips.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (HasContent(line)) return Shortened(Trimmed(line), characters);
        start = end + 1;
    }
    return Utf8Literal(u8"（空のメモ）");
}

// Pinned memos come before unpinned ones; two memos changed at 100 and 200 list the one at 200
// first; equal times fall back to the file name.
bool ListsBefore(const MemoOrderKey& a, const MemoOrderKey& b) {
    if (a.pinned != b.pinned) return a.pinned;
    if (a.changed != b.changed) return a.changed > b.changed;
    return a.fileName < b.fileName;
}

std::string MemoHitText(std::string_view text, size_t begin, size_t end) {
    return MemoTitle(text, 30) + ": " + SearchExcerpt(text, begin, end, 40);
}

// Stops after 60 characters. Each refused character (a control character, DEL or one of the nine
// signs) becomes a single "_", whatever its byte length.
std::string ExportFileStem(std::string_view title) {
    std::string stem;
    size_t count = 0;
    char32_t c;
    for (size_t at = 0; at < title.size() && count < 60; ++count) {
        size_t begin = at;
        DecodeUtf8(title, &at, &c);
        bool refused = c < 0x20 || c == 0x7F || std::u32string_view(U"\\/:*?\"<>|").find(c) != std::u32string_view::npos;
        if (refused)
            stem += '_';
        else
            stem.append(title.substr(begin, at - begin));
    }
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.pop_back();
    // Trailing spaces and dots are already gone here, so a title of only "..." gets the default
    // name.
    if (stem.empty()) return Utf8Literal(u8"メモ");
    std::string upper;
    // Only the part before the first dot is compared, in ASCII upper case, so "con.txt" matches
    // CON and comes back as "_con.txt".
    for (char ch : stem.substr(0, stem.find('.'))) upper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "COM5",
                                           "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5",
                                           "LPT6", "LPT7", "LPT8", "LPT9"};
    for (const char* device : kDevices)
        if (upper == device) return "_" + stem;
    return stem;
}
