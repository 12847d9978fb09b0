/*
 * Reaches shell32 through functions looked up by name in a module loaded on the first call and
 * kept for the process. Each call gives up quietly, returning false or "", when the library or the
 * function is missing. The folder picker gets its start folder through BROWSEINFO's lParam, which
 * a callback selects once the dialog is up.
 */
#include "kit/shell/shell_calls.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

// A function-local static is initialised on the first call only, so a failed load stays null for
// every later call as well.
HMODULE Shell32() {
    static HMODULE module = LoadLibraryA("shell32.dll");
    return module;
}

template <typename Function>
Function ShellFunction(const char* name) {
    HMODULE module = Shell32();
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// BFFM_SETSELECTIONA with TRUE takes lParam as a path string: here the `start` text that
// ChooseFolder passed in.
int CALLBACK SelectStartFolder(HWND dialog, UINT message, LPARAM, LPARAM start) {
    if (message == BFFM_INITIALIZED && start) SendMessageA(dialog, BFFM_SETSELECTIONA, TRUE, start);
    return 0;
}

}  // namespace

std::string DocumentsFolder() {
    using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
    auto getFolderPath = ShellFunction<GetFolderPath>("SHGetFolderPathA");
    char path[MAX_PATH] = "";
    if (!getFolderPath || FAILED(getFolderPath(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
    std::string folder = path;
    // A root such as "C:\" loses its backslash too and becomes "C:".
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

bool MoveToRecycleBin(const std::string& path) {
    using FileOperation = int(WINAPI*)(LPSHFILEOPSTRUCTA);
    auto fileOperation = ShellFunction<FileOperation>("SHFileOperationA");
    if (!fileOperation || path.empty()) return false;
    std::string from = path;
    from.push_back('\0');  // the list ends with two zeros
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    int result = fileOperation(&operation);
    // The file counts as moved only when the shell reports success, aborted nothing and the path
    // no longer exists.
    return result == 0 && !operation.fAnyOperationsAborted &&
           GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

std::string ChooseFolder(HWND owner, const std::string& title, const std::string& start) {
    using Browse = PIDLIST_ABSOLUTE(WINAPI*)(LPBROWSEINFOA);
    using PathOf = BOOL(WINAPI*)(PCIDLIST_ABSOLUTE, LPSTR);
    using Free = void(WINAPI*)(PIDLIST_ABSOLUTE);
    auto browse = ShellFunction<Browse>("SHBrowseForFolderA");
    auto pathOf = ShellFunction<PathOf>("SHGetPathFromIDListA");
    auto free = ShellFunction<Free>("ILFree");
    // ILFree is optional: without it the returned item list is simply not freed.
    if (!browse || !pathOf) return "";
    char name[MAX_PATH] = "";
    BROWSEINFOA info = {};
    info.hwndOwner = owner;
    info.pszDisplayName = name;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = &SelectStartFolder;
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE chosen = browse(&info);
    if (!chosen) return "";
    char path[MAX_PATH] = "";
    // This fails for a chosen item that has no file-system path, and then "" is returned.
    BOOL ok = pathOf(chosen, path);
    if (free) free(chosen);
    return ok ? path : "";
}

bool OpenWithShell(HWND owner, const std::string& target) {
    using Execute = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    auto execute = ShellFunction<Execute>("ShellExecuteA");
    if (!execute) return false;
    // ShellExecute reports success with a value above 32; lower values are error codes.
    return reinterpret_cast<INT_PTR>(execute(owner, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length equal to the buffer means the path was cut off, so it is treated as empty and "" is
    // returned.
    std::string folder(path, length < sizeof path ? length : 0);
    size_t slash = folder.find_last_of('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}
