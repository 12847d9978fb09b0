/*
 * Gives each ScratchFolder a uniquely named folder under the current directory and deletes its
 * whole tree in the destructor. Small whole-file read, write and existence helpers are built on
 * the Win32 file calls.
 */
#include "scratch_folder.h"

#include <windows.h>

#include <atomic>
#include <cstdio>

ScratchFolder::ScratchFolder(const char* hint) {
    // Shared by all instances in the process. Together with the process id it gives names such as
    // toolrun_4242_0 and toolrun_4242_1, distinct within and across running test programs.
    static std::atomic<int> counter{0};
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    for (;;) {
        char name[MAX_PATH + 64];
        std::snprintf(name, sizeof name, "%s\\%s_%lu_%d", current, hint, GetCurrentProcessId(), counter++);
        if (CreateDirectoryA(name, nullptr)) {
            path_ = name;
            return;
        }
        // Only a name collision moves on to the next counter value. Any other failure ends the
        // loop instead of retrying forever.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            path_ = name;  // leaves the test to fail on use, with the path visible
            return;
        }
    }
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // An empty string skips WriteFile and leaves written at 0, which equals the size, so writing
    // an empty file counts as success.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

bool ReadFileBytes(const std::string& path, std::string* bytes) {
    // Sharing read, write and delete lets a log be read while the tool that writes it still has it
    // open.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes->append(buffer, got);
    CloseHandle(file);
    return true;
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveTree(const std::string& path) {
    if (path.empty()) return;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = path + "\\" + name;
            // Attributes such as read-only are cleared first so that DeleteFileA and
            // RemoveDirectoryA are not refused because of them.
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(find, &entry));
        FindClose(find);
    }
    // The folder itself is removed last, once emptied. Failures anywhere in the walk are not
    // reported.
    RemoveDirectoryA(path.c_str());
}
