/*
 * Reads a window's text into an AnsiString, returning an empty one when the window has no text or
 * the buffer cannot be allocated.
 */
#include "platform/window_text.h"

#include <cstdlib>

AnsiString WindowTextOf(HWND window) {
    int length = GetWindowTextLengthA(window);
    if (length <= 0) return AnsiString();
    char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (!buffer) return AnsiString();
    // The text may shrink between the two calls, so only the copied count is kept.
    int copied = GetWindowTextA(window, buffer, length + 1);
    AnsiString text(buffer, static_cast<size_t>(copied > 0 ? copied : 0));
    std::free(buffer);
    return text;
}
