// The tool's files in the user's data folder, written through a temporary.
#include "almanook_sdk/tool_files.h"

#include <windows.h>

#include <cstdio>

#include "almanook_sdk/host_calls.h"
#include "almanook_sdk/tool_site.h"

namespace {

// Accepts only a single path component: it rejects empty, "." and "..", and any name with a
// backslash, slash or colon, so a joined path cannot climb out of the folder or carry a drive
// prefix.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string_view::npos;
}

// The program's own entries of the user's data folder.
bool IsProgramsOwnName(std::string_view name) {
    // Lowercases only ASCII A–Z, so the check below also matches mixed-case spellings, as Windows
    // compares file names without case.
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower == "almanook.ini" || lower == "holiday";
}

// True only for an existing directory; a missing path or a plain file gives false.
bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Writes every byte and flushes it; false on any failure.
bool WriteAndFlush(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        // Writes at most 0x100000 bytes (1 MiB) per call, because WriteFile takes a DWORD count.
        // For example, 2.5 MiB goes out as 1 MiB, 1 MiB and 0.5 MiB. A short write counts as
        // failure.
        DWORD chunk = text.size() > 0x100000 ? 0x100000 : static_cast<DWORD>(text.size());
        DWORD written = 0;
        if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written != chunk) return false;
        text.remove_prefix(chunk);
    }
    return FlushFileBuffers(file) != 0;
}

}  // namespace

// Returns "" when there is no host, the program reports no data folder, or the tool's folder
// cannot be made.
std::string ToolDataFolder(ToolHostObject* host, ToolId id) {
    if (!host) return "";
    std::string dataFolder = HostUserInfo(host, kUserInfoDataFolder);
    if (dataFolder.empty()) return "";
    // Drops one trailing backslash so the join below never doubles the separator.
    if (dataFolder.back() == '\\') dataFolder.pop_back();
    char name[16];
    // Prints at least two uppercase hex digits: id 10 gives "Tool_0A" and id 255 gives "Tool_FF".
    // The largest unsigned prints eight digits, so the whole name takes 14 bytes of the 16.
    std::snprintf(name, sizeof name, "Tool_%02X", static_cast<unsigned>(id));
    std::string folder = dataFolder + "\\" + name;
    // The second FolderExists covers a folder made by someone else between the first check and
    // CreateDirectoryA; that CreateDirectoryA failure is then no error.
    if (!FolderExists(folder) && !CreateDirectoryA(folder.c_str(), nullptr) && !FolderExists(folder)) return "";
    return folder;
}

std::string ToolDataFolder(const ToolSite& site) { return ToolDataFolder(site.Host(), site.Id()); }

std::string ToolDataFile(ToolHostObject* host, ToolId id, std::string_view fileName) {
    // The name is checked first, so a bad name never causes the tool's folder to be created.
    if (!IsPlainFileName(fileName)) return "";
    std::string folder = ToolDataFolder(host, id);
    if (folder.empty()) return "";
    return folder + "\\" + std::string(fileName);
}

std::string ToolDataFile(const ToolSite& site, std::string_view fileName) {
    return ToolDataFile(site.Host(), site.Id(), fileName);
}

std::string UserDataFile(ToolHostObject* host, std::string_view fileName) {
    // Refuses the program's own entries, so a tool cannot overwrite them in the folder it shares
    // with the program.
    if (!host || !IsPlainFileName(fileName) || IsProgramsOwnName(fileName)) return "";
    std::string dataFolder = HostUserInfo(host, kUserInfoDataFolder);
    if (dataFolder.empty()) return "";
    if (dataFolder.back() == '\\') dataFolder.pop_back();
    return dataFolder + "\\" + std::string(fileName);
}

std::string UserDataFile(const ToolSite& site, std::string_view fileName) {
    return UserDataFile(site.Host(), fileName);
}

bool ReadTextFile(const std::string& path, std::string* text) {
    text->clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    // Files of 1 GiB (0x40000000 bytes) or more are refused, which also keeps the size within the
    // DWORD that the single ReadFile takes.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
    if (ok) {
        text->resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read; otherwise one read must return every byte.
        ok = text->empty() ||
             (ReadFile(file, text->data(), static_cast<DWORD>(text->size()), &read, nullptr) && read == text->size());
    }
    CloseHandle(file);
    // On any failure the output is left empty, never partly filled.
    if (!ok) text->clear();
    return ok;
}

// Writes path + ".new", flushes it and moves it over path, so the old file stays whole until the
// new one is fully written. For example, "notes.txt" is written via "notes.txt.new".
bool WriteTextFileSafely(const std::string& path, std::string_view text) {
    if (path.empty()) return false;
    const std::string temporary = path + ".new";
    // Share mode 0 keeps others out of the temporary while it is written; CREATE_ALWAYS truncates
    // any leftover temporary.
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAndFlush(file, text);
    CloseHandle(file);
    if (written &&
        MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // On any failure the temporary is removed and the target file is left as it was.
    DeleteFileA(temporary.c_str());
    return false;
}
