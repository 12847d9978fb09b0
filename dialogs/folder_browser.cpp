#include "dialogs/folder_browser.h"

#include <shlobj.h>

#include <cstring>

#include "platform/ansi_string.h"

namespace {

const char kTitle[] = "ﾌｫﾙﾀﾞを選択して下さい";

void ReadFolderOnce(const AnsiString& folder) {
    AnsiString pattern;
    pattern.Format("%s\\*", folder.c_str());
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// Wine's picker looks the initial folder up in its tree by comparing item
// ids that carry each folder's last-access time, and the lookup itself reads
// the folders on the way: a folder changed since it was last read gets a new
// access time between the two and the picker stays at the desktop. Reading
// every folder of the path first lets those times settle.
void SettleAccessTimes(const AnsiString& folder) {
    for (int separator = folder.Find('\\', 1); separator >= 0; separator = folder.Find('\\', separator + 1))
        ReadFolderOnce(folder.Left(static_cast<size_t>(separator)));
    ReadFolderOnce(folder);
}

int CALLBACK SelectInitialFolder(HWND picker, UINT notification, LPARAM, LPARAM data) {
    if (notification == BFFM_INITIALIZED && data) {
        SettleAccessTimes(AnsiString(reinterpret_cast<const char*>(data)));
        SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, data);
    }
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
