// The normalised form of search texts and matching in it.
#include "almanook_sdk/search_text.h"

#include <algorithm>
#include <cstdint>

#include "almanook_sdk/text_codec.h"

namespace {

// Half-width katakana U+FF61-FF9F in their full-width forms.
constexpr char16_t kFullWidthOfHalfWidth[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// 63 half-width characters plus the string literal's terminating null.
static_assert(sizeof kFullWidthOfHalfWidth / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);

constexpr char32_t kVoicedMark = 0x309B;      // ゛
constexpr char32_t kSemiVoicedMark = 0x309C;  // ゜

// Spacing, combining and half-width forms each; FoldCharacter turns the combining and half-width
// ones into the spacing form.
bool IsVoicedMark(char32_t c) { return c == kVoicedMark || c == 0x3099 || c == 0xFF9E; }
bool IsSemiVoicedMark(char32_t c) { return c == kSemiVoicedMark || c == 0x309A || c == 0xFF9F; }

// One character in the normalised form, before marks are joined.
char32_t FoldCharacter(char32_t c) {
    // Width is folded before case, so full-width "Ａ" (U+FF21) less 0xFEE0 gives "A", which the
    // case rules below then make "a".
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    else if (c == 0x3000) c = ' ';
    else if (c == 0x301C) c = '~';
    else if (c == 0x2212 || (c >= 0x2010 && c <= 0x2012)) c = '-';
    else if (c >= 0xFF61 && c <= 0xFF9F) c = kFullWidthOfHalfWidth[c - 0xFF61];
    else if (c == 0x3099) c = kVoicedMark;
    else if (c == 0x309A) c = kSemiVoicedMark;

    if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    // Latin-1 capitals skip the multiplication sign, Greek capitals skip 0x3A2; Cyrillic А-Я move
    // by 0x20 and Ѐ-Џ by 0x50 to their small forms.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    // あ U+3042 becomes ア U+30A2.
    if (c >= 0x3041 && c <= 0x3096) return c + 0x60;  // hiragana to katakana
    if (c == 0x309D || c == 0x309E) return c + 0x60;  // ゝゞ to ヽヾ
    return c;
}

// The katakana with the voiced or semi-voiced mark joined, or 0 when the
// pair has no single character.
char32_t JoinMark(char32_t kana, bool semiVoiced) {
    if (semiVoiced) {
        // ハヒフヘホ stand three apart from U+30CF, each followed by its voiced and semi-voiced form,
        // so ハ + 2 is パ.
        bool hToHo = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;  // ハヒフヘホ
        return hToHo ? kana + 2 : 0;
    }
    // カ to チ stand two apart from U+30AB; ッ breaks the pattern, so ツテト are counted two apart from
    // U+30C4. The voiced form follows each: カ U+30AB gives ガ U+30AC.
    bool kToTo = kana >= 0x30AB && kana <= 0x30C8 && kana != 0x30C3 && ((kana <= 0x30C1) ? (kana - 0x30AB) % 2 == 0
                                                                                         : (kana - 0x30C4) % 2 == 0);
    if (kToTo) return kana + 1;  // カ..ト
    bool hToHo = kana >= 0x30CF && kana <= 0x30DB && (kana - 0x30CF) % 3 == 0;
    if (hToHo) return kana + 1;
    switch (kana) {
    case 0x30A6: return 0x30F4;  // ウ to ヴ
    case 0x30EF: return 0x30F7;  // ワ to ヷ
    case 0x30F0: return 0x30F8;
    case 0x30F1: return 0x30F9;
    case 0x30F2: return 0x30FA;
    case 0x30FD: return 0x30FE;  // ヽ to ヾ
    // 0 makes Normalise keep the mark as a character of its own.
    default: return 0;
    }
}

// A UTF-8 text in the normalised form, with where each normalised character
// starts in the text and where the last one ends.
struct NormalisedText {
    std::u32string characters;
    // One byte offset per entry of characters, so an index found in characters maps back to the
    // text's bytes.
    std::vector<size_t> starts;
    size_t end = 0;
};

NormalisedText Normalise(std::string_view utf8) {
    NormalisedText out;
    out.characters.reserve(utf8.size());
    out.starts.reserve(utf8.size());
    char32_t raw;
    for (size_t at = 0; at < utf8.size();) {
        size_t start = at;
        // Malformed bytes decode one at a time to U+FFFD, so the loop always advances.
        DecodeUtf8(utf8, &at, &raw);
        char32_t folded = FoldCharacter(raw);
        // The mark joins the already folded previous character, so "かﾞ" becomes ガ as well; a
        // joined mark adds no entry to starts and its bytes count with the kana before it. "ｶﾞ"
        // gives characters ガ, starts {0}, end 6.
        if ((IsVoicedMark(raw) || IsSemiVoicedMark(raw)) && !out.characters.empty()) {
            char32_t joined = JoinMark(out.characters.back(), IsSemiVoicedMark(raw));
            if (joined) {
                out.characters.back() = joined;
                continue;
            }
        }
        out.characters.push_back(folded);
        out.starts.push_back(start);
    }
    out.end = utf8.size();
    return out;
}

}  // namespace

// Going through UTF-8 lets both entry points share Normalise; surrogates and values above U+10FFFF
// arrive as U+FFFD.
std::u32string NormaliseForSearch(std::u32string_view text) {
    std::string utf8;
    for (char32_t c : text) AppendUtf8(utf8, c);
    return Normalise(utf8).characters;
}

SearchKey::SearchKey(std::string_view utf8Key) : key_(Normalise(utf8Key).characters) {}

SearchKey SearchKeyFromAnsi(std::string_view ansiKey) { return SearchKey(AnsiToUtf8(ansiKey)); }

bool SearchKey::FoundIn(std::string_view utf8Text) const {
    // An empty key answers without normalising the text.
    if (key_.empty()) return true;
    size_t begin, end;
    return Find(utf8Text, &begin, &end);
}

bool SearchKey::Find(std::string_view utf8Text, size_t* begin, size_t* end) const {
    NormalisedText text = Normalise(utf8Text);
    if (key_.empty()) {
        *begin = *end = 0;
        return true;
    }
    // Key "ガ" in "xｶﾞ": characters x, ガ with starts {0, 1}; found is 1, so begin is 1, and since
    // index 2 is past starts, end is the text's end, 7.
    size_t found = text.characters.find(key_);
    if (found == std::u32string::npos) return false;
    *begin = text.starts[found];
    size_t last = found + key_.size();
    *end = last < text.starts.size() ? text.starts[last] : text.end;
    return true;
}

std::string SearchExcerpt(std::string_view utf8Text, size_t begin, size_t end, size_t characters) {
    // Character starts of the whole text.
    std::vector<size_t> starts;
    char32_t c;
    // Starts of the raw characters, since begin and end are byte offsets in the text as it is.
    for (size_t at = 0; at < utf8Text.size();) {
        starts.push_back(at);
        DecodeUtf8(utf8Text, &at, &c);
    }
    size_t count = starts.size();
    // The index of the first character that starts at or after a byte offset.
    auto indexOf = [&](size_t byte) {
        return static_cast<size_t>(std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
    };
    size_t first = indexOf(begin);
    size_t last = std::max(first, indexOf(end));
    size_t window = std::min(characters, count);
    // Centre the match, then slide the window back inside the text.
    size_t matchLength = last - first;
    // With 100 characters, a window of 20 and a match over characters 50 to 53, before is (20 - 3)
    // / 2 = 8, giving characters 42 to 62; a match at 95 gives 87, pulled back to 80. A match
    // longer than the window is shown from its start.
    size_t before = matchLength >= window ? 0 : (window - matchLength) / 2;
    size_t from = first > before ? first - before : 0;
    if (from + window > count) from = count - window;
    size_t to = from + window;

    std::string out;
    if (from > 0) out += "\xE2\x80\xA6";
    size_t byteFrom = from < count ? starts[from] : utf8Text.size();
    size_t byteTo = to < count ? starts[to] : utf8Text.size();
    // Bytes can be replaced one at a time: every byte of a multi-byte UTF-8 character is 0x80 or
    // above, so none is a break or tab.
    for (char ch : utf8Text.substr(byteFrom, byteTo - byteFrom))
        out += (ch == '\r' || ch == '\n' || ch == '\t') ? ' ' : ch;
    if (to < count) out += "\xE2\x80\xA6";
    return out;
}
