/*
 * Appends formatted lines to a log file beside the library. Each line is formatted first, then
 * written with its own open, write and close under one process-wide lock, so lines from different
 * threads never interleave.
 */
#include "tools/testtool/event_log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "tools/testtool/test_tool_config.h"

namespace {

// Tool threads, the program's thread and search threads all log.
class LogLock {
public:
    LogLock() { InitializeCriticalSection(&section_); }
    ~LogLock() { DeleteCriticalSection(&section_); }
    void Enter() { EnterCriticalSection(&section_); }
    void Leave() { LeaveCriticalSection(&section_); }

private:
    CRITICAL_SECTION section_;
};

// A function-local static is built on first use, and C++ makes that first construction
// thread-safe, so concurrent first calls can't race to create the section.
LogLock& TheLock() {
    static LogLock lock;
    return lock;
}

}  // namespace

void LogEvent(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    // Two bytes are held back for CR LF: vsnprintf writes at most 1021 characters plus its
    // terminator.
    int length = vsnprintf(line, sizeof(line) - 2, format, args);
    va_end(args);
    if (length < 0) return;
    // vsnprintf returns the length the whole text would need; a 2000-character message is cut to
    // 1021 characters, and CR LF at 1021 and 1022 make 1023 bytes.
    if (length > static_cast<int>(sizeof(line)) - 3) length = sizeof(line) - 3;
    line[length++] = '\r';
    line[length++] = '\n';

    static const std::string path = FileBesideLibrary(".log");
    LogLock& lock = TheLock();
    lock.Enter();
    // Opening and closing per line puts each line in the file at once; FILE_APPEND_DATA writes at
    // the end, and the sharing flags let a test read or delete the file meanwhile.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // When the file can't be opened the line is dropped without a report.
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr);
        CloseHandle(file);
    }
    lock.Leave();
}
