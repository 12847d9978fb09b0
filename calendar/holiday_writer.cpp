#include "calendar/holiday_writer.h"

#include <windows.h>
#include <io.h>

namespace {

// A reader elsewhere may hold the year's file for a moment.
constexpr int kReplaceAttempts = 5;
constexpr DWORD kReplaceRetryMs = 40;

}  // namespace

std::unique_ptr<HolidayWriter> HolidayWriter::Open(const char* path, int mode) {
    AnsiString tempPath;
    tempPath.Format("%s.%d.tmp", path, mode);
    if (tempPath.Length() < MAX_PATH) {
        if (FILE* file = std::fopen(tempPath, "w"))
            return std::unique_ptr<HolidayWriter>(new HolidayWriter(path, tempPath, file));
    }
    // No temporary file beside the year's file (a folder too deep for its
    // name, no right to create files there, something in its way): the year's
    // file itself is written, as it always could be.
    FILE* file = std::fopen(path, "w");
    if (!file) return nullptr;
    return std::unique_ptr<HolidayWriter>(new HolidayWriter(path, "", file));
}

HolidayWriter::~HolidayWriter() {
    if (!file_) return;
    std::fclose(file_);
    if (!tempPath_.IsEmpty()) DeleteFileA(tempPath_);
}

void HolidayWriter::Write(const char* text) {
    if (file_) std::fputs(text, file_);
}

bool HolidayWriter::Commit() {
    if (!file_) return false;
    bool written = !std::ferror(file_) && std::fflush(file_) == 0;
    if (written) written = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)))) != 0;
    if (std::fclose(file_) != 0) written = false;
    file_ = nullptr;
    if (tempPath_.IsEmpty()) return written;
    if (!written) {
        DeleteFileA(tempPath_);
        return false;
    }
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
        if (attempt) Sleep(kReplaceRetryMs);
        if (MoveFileExA(tempPath_, path_, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    }
    return false;
}
