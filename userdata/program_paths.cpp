/*
 * Finds the two folders the program works from: the running executable's folder and the user's
 * documents folder, each empty when the system cannot give it.
 */
#include "userdata/program_paths.h"

#include <windows.h>
#include <shlobj.h>

AnsiString ProgramFolder() {
    char path[MAX_PATH * 2] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A path that fills the buffer may be cut, so it counts as a failure.
    if (length == 0 || length >= sizeof path) return AnsiString();
    AnsiString full(path);
    int cut = full.ReverseFind('\\');
    // Keeps everything up to and including the last backslash.
    return cut < 0 ? AnsiString() : full.Left(static_cast<size_t>(cut) + 1);
}

AnsiString DocumentsFolder() {
    char path[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return AnsiString();
    return AnsiString(path);
}
