/*
 * Trims a tool's search text; null or all-blank text gives an empty string, because the leading
 * scan stops where the trailing scan ended.
 */
#include "host/search_key.h"

#include <cstring>

namespace {

bool IsSearchSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

AnsiString TrimSearchText(const char* text) {
    if (!text) return AnsiString();
    size_t end = std::strlen(text);
    while (end > 0 && IsSearchSpace(text[end - 1])) --end;
    size_t start = 0;
    while (start < end && IsSearchSpace(text[start])) ++start;
    return AnsiString(text + start, end - start);
}
