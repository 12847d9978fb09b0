// The common dialogs, bound on first use: only the file choosers of the
// settings dialogs need them.
#include <windows.h>
#include <commdlg.h>

#include "platform/lazy_import.h"

namespace lazy_import {
constexpr char kComdlg32[] = "comdlg32.dll";
}

ALMANOOK_LAZY_IMPORT(lazy_import::kComdlg32, GetOpenFileNameA, 4, +[]() -> BOOL { return FALSE; })
ALMANOOK_LAZY_IMPORT(lazy_import::kComdlg32, CommDlgExtendedError, 0, +[]() -> DWORD { return CDERR_INITIALIZATION; })
