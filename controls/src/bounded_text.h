#pragma once
// Bounded copies of item texts and labels. A Shift-JIS character is never cut
// in half: a lead byte that would lose its trail byte is dropped too.
#include <cstddef>

// Copies at most `maxChars` bytes of `source` (null counts as "") into
// `target`, which holds maxChars + 1 bytes, and ends it with a zero. Returns
// the copied length.
size_t CopyBoundedText(char* target, size_t maxChars, const char* source);
