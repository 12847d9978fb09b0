/*
 * Sets up a scratch data folder for each process, with a holiday subfolder, and points a ToolHost
 * at it. Destruction deletes the folder again.
 */
#pragma once
// A user's data folder below the working folder with a ToolHost on it, for
// the accessory benchmarks; removed at the end.
#include <windows.h>

#include <string>

#include "host/tool_host.h"

class BenchUser {
public:
    // The process id in the folder name keeps concurrent runs apart. host_ is built before the
    // folders exist and gets its data folder only after they are made.
    BenchUser()
        : data_(CurrentFolder() + "\\accessory_bench_" + std::to_string(GetCurrentProcessId())),
          host_("bench", ToolHostOptions{AnsiString("C:\\program\\"), AnsiString(), 1000}) {
        CreateDirectoryA(data_.c_str(), nullptr);
        CreateDirectoryA((data_ + "\\holiday").c_str(), nullptr);
        host_.SetDataFolder(data_.c_str());
    }
    // Removes only the holiday .dat files and Almanook.ini. RemoveDirectoryA fails on a folder
    // that still holds anything else.
    ~BenchUser() {
        WIN32_FIND_DATAA found;
        const std::string holidays = data_ + "\\holiday";
        HANDLE find = FindFirstFileA((holidays + "\\*.dat").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do DeleteFileA((holidays + "\\" + found.cFileName).c_str());
            while (FindNextFileA(find, &found));
            FindClose(find);
        }
        RemoveDirectoryA(holidays.c_str());
        DeleteFileA((data_ + "\\Almanook.ini").c_str());
        RemoveDirectoryA(data_.c_str());
    }
    ToolHost& Host() { return host_; }

private:
    static std::string CurrentFolder() {
        char current[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, current);
        return current;
    }
    std::string data_;
    ToolHost host_;
};
