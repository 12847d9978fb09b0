#include "list_entry.h"

#include <windows.h>

unsigned DepthOf(const AnsiString& entry) {
    unsigned depth = 0;
    while (entry[depth] == kLevelMark) ++depth;
    return depth;
}

// Only the level marks go: a name may itself begin with spaces, and a path
// built without them would name another file.
AnsiString NameOf(const AnsiString& entry) {
    size_t start = DepthOf(entry);
    if (entry[start] == kFolderMark) ++start;
    return entry.Mid(start);
}

bool EndsWithSeparator(const char* path) {
    bool separator = false;
    for (const char* c = path; *c != '\0'; ++c) {
        if (IsDBCSLeadByte(static_cast<BYTE>(*c)) && c[1] != '\0') {
            ++c;
            separator = false;
            continue;
        }
        separator = *c == '\\';
    }
    return separator;
}

AnsiString JoinPath(const AnsiString& folder, const char* name) {
    AnsiString path(folder);
    if (!EndsWithSeparator(folder)) path += '\\';
    path += name;
    return path;
}
