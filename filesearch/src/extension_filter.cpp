#include "extension_filter.h"

#include <string_view>

AnsiString ExtensionOf(const char* name) {
    AnsiString text(name);
    int dot = text.ReverseFind('.');
    return dot < 0 ? text : text.Mid(static_cast<size_t>(dot) + 1);
}

AnsiString TitleOf(const char* name) {
    AnsiString text(name);
    int dot = text.ReverseFind('.');
    return dot < 0 ? text : text.Left(static_cast<size_t>(dot));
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
