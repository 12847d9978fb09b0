/*
 * Names and makes the copy kept of a damaged data file, trying "-2", "-3" and so on after the
 * plain name until one is free.
 */
#include "kit/storage/damaged_copy.h"

#include <windows.h>

#include <cstdio>

std::string DamagedCopyPath(std::string_view path, const CopyTime& time, int attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".damaged-%04d%02d%02d-%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    std::string copy = std::string(path) + suffix;
    if (attempt > 1) {
        copy += '-';
        copy += std::to_string(attempt);
    }
    return copy;
}

std::string KeepDamagedCopy(const std::string& path) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    const CopyTime time{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute};
    // The time is read once, so every attempt uses the same minute. CopyFileA with TRUE fails
    // rather than overwrite, and only a name that is already taken moves on to the next attempt,
    // up to 999 attempts.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        std::string copy = DamagedCopyPath(path, time, attempt);
        if (CopyFileA(path.c_str(), copy.c_str(), TRUE)) return copy;
        DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return "";
    }
    return "";
}
