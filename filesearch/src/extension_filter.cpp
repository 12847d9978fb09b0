#include "extension_filter.h"

#include <windows.h>

#include <string_view>

namespace {

// Byte position of the last "." of name, or -1. Names are Shift-JIS text: the
// second byte of a double-byte character is never a ".".
int LastDotOf(const char* name) {
    int dot = -1;
    for (int i = 0; name[i] != '\0'; ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && name[i + 1] != '\0') {
            ++i;
            continue;
        }
        if (name[i] == '.') dot = i;
    }
    return dot;
}

}  // namespace

const char* ExtensionOf(const char* name) {
    int dot = LastDotOf(name);
    return dot < 0 ? name : name + dot + 1;
}

AnsiString TitleOf(const char* name) {
    int dot = LastDotOf(name);
    return dot < 0 ? AnsiString(name) : AnsiString(name, static_cast<size_t>(dot));
}

// A space cannot be the second byte of a Shift-JIS character, so the list is
// split byte-wise; a space at the very start makes the whole rest one word
// for that round, and the round after it starts behind that space.
bool ExtensionListKeeps(const char* list, const char* extension) {
    std::string_view rest(list ? list : "");
    std::string_view wanted(extension ? extension : "");
    for (;;) {
        size_t space = rest.find(' ');
        std::string_view word = (space != std::string_view::npos && space >= 1) ? rest.substr(0, space) : rest;
        if (word.empty() || word == wanted) return true;
        if (space == std::string_view::npos) return false;
        rest.remove_prefix(space + 1);
    }
}
