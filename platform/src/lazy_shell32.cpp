// The shell, bound on first use: the documents folder, the folder picker and
// file moves, file icons, opening files, the notification area and dropped
// files are all needed only after the login.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/lazy_import.h"

namespace lazy_import {
constexpr char kShell32[] = "shell32.dll";
}

ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, SHGetFolderPathA, 20, +[]() -> HRESULT { return E_FAIL; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, SHGetMalloc, 4, +[]() -> HRESULT { return E_FAIL; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, SHBrowseForFolderA, 4, +[]() -> PIDLIST_ABSOLUTE { return nullptr; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, SHGetPathFromIDListA, 8, +[]() -> BOOL { return FALSE; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, SHFileOperationA, 4, +[]() -> int { return ERROR_DLL_NOT_FOUND; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, SHGetFileInfoA, 20, +[]() -> DWORD_PTR { return 0; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, ShellExecuteA, 24,
                     +[]() -> HINSTANCE { return reinterpret_cast<HINSTANCE>(SE_ERR_DLLNOTFOUND); })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, Shell_NotifyIconA, 8, +[]() -> BOOL { return FALSE; })
ALMANOOK_LAZY_IMPORT(lazy_import::kShell32, DragFinish, 4, +[] {})
