#pragma once
// Answering a search request: sending hits to the search window, watching
// the stop flag, and matching the way users expect of Japanese text.
#include <cstddef>
#include <string_view>

#include "host/tool_contract.h"

// A hit is one line of the search window's list; longer texts are cut.
inline constexpr size_t kSearchHitMaxBytes = 255;

// True once the user stopped the search or closed the search window.
bool SearchStopRequested(const SearchJobRecord& job);

// Sends one hit to the search window and waits until it has taken it, so
// the text only has to live for the call. Line breaks and tabs become
// spaces; a text longer than kSearchHitMaxBytes is cut there, never inside
// a double-byte character. Returns false without sending when a stop was
// requested (end the search then), and false when there is no window.
bool SendSearchHit(const SearchJobRecord& job, std::string_view text);

// Whether `text` contains `key`, both in code page 932, compared in the
// normalised form of search_text.h: case, full-width and half-width letters,
// digits and katakana, and hiragana and katakana do not matter ("ﾒﾓ" finds
// "メモ", "ＡＢＣ" finds "abc"). A match starts only at a character boundary
// (the second byte of a double-byte character never matches a one-byte
// key). An empty key is contained in every text. For many texts, make one
// SearchKey (search_text.h) and use it on each.
bool ContainsIgnoringCase(std::string_view text, std::string_view key);
