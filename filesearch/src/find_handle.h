#pragma once
// A directory enumeration that is closed however the reading ends.
#include <windows.h>

class FindHandle {
public:
    FindHandle(const char* pattern, WIN32_FIND_DATAA* first) : handle_(FindFirstFileA(pattern, first)) {}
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
