#include "dialogs/folder_browser.h"

#include <shlobj.h>

#include <cstring>

namespace {

const char kTitle[] = "ﾌｫﾙﾀﾞを選択して下さい";

int CALLBACK SelectInitialFolder(HWND picker, UINT notification, LPARAM, LPARAM data) {
    if (notification == BFFM_INITIALIZED && data) SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

void FreeItemList(LPITEMIDLIST items) {
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator) {
        allocator->Free(items);
        allocator->Release();
    }
}

}  // namespace

int32_t BrowseForFolder(HWND owner, const char* initialFolder, char* outPath, uint32_t capacity) {
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.lpszTitle = kTitle;
    info.lpfn = SelectInitialFolder;
    info.lParam = reinterpret_cast<LPARAM>(initialFolder);

    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (!chosen) return 2;

    char path[MAX_PATH] = "";
    if (!SHGetPathFromIDListA(chosen, path)) path[0] = '\0';
    FreeItemList(chosen);

    size_t length = strlen(path);
    if (outPath && length < capacity) memcpy(outPath, path, length + 1);
    return 1;
}
