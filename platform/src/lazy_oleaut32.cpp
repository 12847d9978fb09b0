// OLE pictures, bound on first use: only the picture control's loading needs
// them.
#include <windows.h>
#include <olectl.h>

#include "platform/lazy_import.h"

namespace lazy_import {
constexpr char kOleaut32[] = "oleaut32.dll";
}

ALMANOOK_LAZY_IMPORT(lazy_import::kOleaut32, OleLoadPicture, 20, +[]() -> HRESULT { return E_FAIL; })
ALMANOOK_LAZY_IMPORT(lazy_import::kOleaut32, OleCreatePictureIndirect, 16, +[]() -> HRESULT { return E_FAIL; })
