#pragma once
// A year's holiday file opened for writing. Lines go to a temporary file
// beside the year's file, which takes its place only when the writing is
// complete: a crash or a full disk during a save leaves the old list intact.
// Only when no temporary file can be made beside it is the year's file
// written directly.
#include <cstdio>
#include <memory>

#include "platform/ansi_string.h"

class HolidayWriter {
public:
    // `mode` tells apart the temporary files of writers that use different
    // mode numbers for one year. Null when the file cannot be made.
    static std::unique_ptr<HolidayWriter> Open(const char* path, int mode);
    ~HolidayWriter();  // without Commit: the year's file stays as it was

    // Text mode: "\n" goes to disk as CR LF.
    void Write(const char* text);
    // Flushes to disk and puts the new file in place. False leaves the old
    // file; a temporary file that could not be moved stays until the next save
    // overwrites it.
    bool Commit();

private:
    HolidayWriter(const char* path, const char* tempPath, FILE* file)
        : path_(path), tempPath_(tempPath), file_(file) {}

    AnsiString path_;
    AnsiString tempPath_;
    FILE* file_;
};
