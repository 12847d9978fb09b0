/*
 * Copies text up to a byte limit and keeps each Shift-JIS pair whole, so the copy never ends on a
 * lone lead byte.
 */
#include "bounded_text.h"

#include <windows.h>

size_t CopyBoundedText(char* target, size_t maxChars, const char* source) {
    size_t length = 0;
    if (source) {
        while (length < maxChars && source[length]) {
            if (IsDBCSLeadByte(static_cast<BYTE>(source[length]))) {
                // Example: with maxChars 3 and a source of "ab" followed by a pair, the lead byte
                // at index 2 has no room for its trail byte, so only "ab" is copied and 2 is
                // returned.
                if (length + 1 >= maxChars || !source[length + 1]) break;
                target[length] = source[length];
                target[length + 1] = source[length + 1];
                length += 2;
            } else {
                target[length] = source[length];
                ++length;
            }
        }
    }
    target[length] = '\0';
    return length;
}
