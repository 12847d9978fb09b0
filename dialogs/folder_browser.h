#pragma once
// The shell's folder picker with the program's title, opening at a given
// folder.
#include <windows.h>

#include <cstdint>

// Shows the picker owned by `owner`, with `initialFolder` selected when it
// is given. Returns 1 when the user chose an item: its path goes into
// outPath when it is shorter than capacity bytes (an item without a path
// gives ""); a path that does not fit leaves outPath unchanged. Returns 2
// when the user cancelled, with outPath unchanged.
int32_t BrowseForFolder(HWND owner, const char* initialFolder, char* outPath, uint32_t capacity);
