#pragma once
// A directory enumeration that is closed however the reading ends. Entries
// come with the basic information only (no short 8.3 names), which the system
// fills faster.
#include <windows.h>

class FindHandle {
public:
    // kWholeFolder asks the system to fetch entries in large batches, for
    // reading every entry of a folder; kOneEntry suits looking up one name.
    enum Fetch { kOneEntry, kWholeFolder };

    FindHandle(const char* pattern, WIN32_FIND_DATAA* first, Fetch fetch)
        : handle_(FindFirstFileExA(pattern, FindExInfoBasic, first, FindExSearchNameMatch, nullptr,
                                   fetch == kWholeFolder ? FIND_FIRST_EX_LARGE_FETCH : 0)) {}
    ~FindHandle() {
        if (IsOpen()) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA* entry) { return FindNextFileA(handle_, entry) != FALSE; }

private:
    HANDLE handle_;
};
