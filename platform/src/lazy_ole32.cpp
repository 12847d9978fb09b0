// OLE's streams and objects, bound on first use: only picture loading needs
// them.
#include <windows.h>
#include <objbase.h>

#include "platform/lazy_import.h"

namespace lazy_import {
constexpr char kOle32[] = "ole32.dll";
}

ALMANOOK_LAZY_IMPORT(lazy_import::kOle32, CoInitializeEx, 8, +[]() -> HRESULT { return E_FAIL; })
ALMANOOK_LAZY_IMPORT(lazy_import::kOle32, CoUninitialize, 0, +[] {})
ALMANOOK_LAZY_IMPORT(lazy_import::kOle32, CoCreateInstance, 20, +[]() -> HRESULT { return REGDB_E_CLASSNOTREG; })
ALMANOOK_LAZY_IMPORT(lazy_import::kOle32, CreateStreamOnHGlobal, 12, +[]() -> HRESULT { return E_FAIL; })
