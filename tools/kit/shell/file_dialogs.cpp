/*
 * Shows the system's open and save file dialogs, calling them through comdlg32 loaded at run time,
 * and returns the chosen paths as ANSI strings, empty when the dialog is cancelled or cannot be
 * loaded. Both dialogs start in the documents folder and leave the current directory unchanged.
 */
#include "kit/shell/file_dialogs.h"

#include <commdlg.h>

#include "kit/shell/shell_calls.h"

namespace {

HMODULE CommonDialogs() {
    // Loaded once, on first use, and kept for the rest of the process; null when loading fails.
    static HMODULE module = LoadLibraryA("comdlg32.dll");
    return module;
}

using RunFileDialog = BOOL(WINAPI*)(LPOPENFILENAMEA);

RunFileDialog DialogFunction(const char* name) {
    HMODULE module = CommonDialogs();
    return module ? reinterpret_cast<RunFileDialog>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Each part ends with a zero and the whole with one more, as lpstrFilter expects: {"Text",
// "*.txt"} gives "Text\0*.txt\0\0".
std::string FilterText(const FileTypes& types) {
    std::string filter;
    for (const std::string& part : types) {
        filter += part;
        filter.push_back('\0');
    }
    filter.push_back('\0');
    return filter;
}

}  // namespace

std::vector<std::string> ChooseFilesToOpen(HWND owner, const std::string& title, const FileTypes& types,
                                           bool several) {
    std::vector<std::string> chosen;
    RunFileDialog open = DialogFunction("GetOpenFileNameA");
    if (!open) return chosen;
    const std::string filter = FilterText(types);
    const std::string start = DocumentsFolder();
    // 65536 bytes leaves room for many names in the multi-select list; one path gets four times
    // MAX_PATH.
    std::string buffer(several ? 65536 : MAX_PATH * 4, '\0');
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (several ? OFN_ALLOWMULTISELECT : 0);
    if (!open(&dialog)) return chosen;
    // One file: its path. Several: the folder, then each name, each ended
    // by a zero, the list by a second one.
    std::string first = buffer.c_str();
    size_t at = first.size() + 1;
    // A single pick in multi-select mode still comes back as one full path followed by the closing
    // zero.
    if (!several || at >= buffer.size() || buffer[at] == '\0') {
        chosen.push_back(first);
        return chosen;
    }
    std::string folder = first;
    // The folder lacks a final backslash unless it is a root: "C:\dir" with "a.txt" and "b.txt"
    // gives "C:\dir\a.txt" and "C:\dir\b.txt".
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    while (at < buffer.size() && buffer[at] != '\0') {
        std::string name = buffer.c_str() + at;
        chosen.push_back(folder + name);
        at += name.size() + 1;
    }
    return chosen;
}

std::string ChooseFileToSave(HWND owner, const std::string& title, const FileTypes& types,
                             const std::string& suggestedName, const std::string& extension) {
    RunFileDialog save = DialogFunction("GetSaveFileNameA");
    if (!save) return "";
    const std::string filter = FilterText(types);
    const std::string start = DocumentsFolder();
    std::string buffer(MAX_PATH * 4, '\0');
    // A name too long for the dialog is left out; the zero-filled buffer keeps a copied name
    // terminated.
    if (suggestedName.size() < MAX_PATH) buffer.replace(0, suggestedName.size(), suggestedName);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    dialog.lpstrTitle = title.c_str();
    // The dialog adds this extension when the user types a name without one.
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!save(&dialog)) return "";
    return buffer.c_str();
}
