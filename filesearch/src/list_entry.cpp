#include "list_entry.h"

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

bool EndsWithSeparator(const AnsiString& path) {
    // ReverseFind reads the text as Shift-JIS: the second byte of a
    // double-byte character is never taken for the separator.
    return !path.IsEmpty() && path.ReverseFind('\\') == static_cast<int>(path.Length()) - 1;
}

AnsiString JoinPath(const AnsiString& folder, const char* name) {
    AnsiString path(folder);
    if (!EndsWithSeparator(folder)) path += '\\';
    path += name;
    return path;
}
