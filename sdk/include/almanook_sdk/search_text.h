#pragma once
// Matching search texts the way Japanese users expect: regardless of upper
// and lower case, of full-width and half-width letters, digits and signs,
// of half-width and full-width katakana, and of hiragana and katakana. So
// "ﾒﾓ" finds "メモ" and "めも", "ＡＢＣ" finds "abc", "ｶﾞ" finds "ガ", and
// "１５００" finds "1500". Plain C++ without Windows headers.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The form both sides of a match are compared in, one character at a time:
// - full-width ASCII (U+FF01-FF5E) becomes ASCII, the ideographic space a
//   space, the wave dash and the minus sign "~" and "-";
// - letters become lower case (ASCII, Latin-1, Greek, Cyrillic);
// - half-width katakana become full-width katakana, a following half-width
//   voiced or semi-voiced mark joined to them (ｶﾞ to ガ), as is a combining
//   mark after any kana;
// - hiragana become katakana.
// Everything else stays as it is.
std::u32string NormaliseForSearch(std::u32string_view text);

// A search key, normalised once and matched against many UTF-8 texts.
class SearchKey {
public:
    explicit SearchKey(std::string_view utf8Key);

    // True when the key is empty (nothing but what normalises away).
    bool Empty() const { return key_.empty(); }

    // Whether the text contains the key. An empty key is contained in
    // every text.
    bool FoundIn(std::string_view utf8Text) const;

    // The byte range [*begin, *end) of the first match in the UTF-8 text,
    // on character boundaries of the text as it is; false when none.
    bool Find(std::string_view utf8Text, size_t* begin, size_t* end) const;

private:
    std::u32string key_;
};

// The key in code page 932 (as the search window hands it to Query).
SearchKey SearchKeyFromAnsi(std::string_view ansiKey);

// A short piece of the UTF-8 text around [begin, end): at most `characters`
// characters, the match as near the middle as the text allows, line breaks
// and tabs turned into spaces, with "…" where the text was cut.
std::string SearchExcerpt(std::string_view utf8Text, size_t begin, size_t end, size_t characters);
