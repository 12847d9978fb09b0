#pragma once
// The holiday files open in this process: one entry per (year, mode), shared
// by everybody who opened it, with a count of its users. Callers hold Mutex()
// for each whole operation on the list and its entries.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>

#include "calendar/holiday_reader.h"
#include "calendar/holiday_writer.h"
#include "platform/ansi_string.h"

struct HolidayFileEntry {
    int year = 0;
    int mode = 0;  // 0 read, any other value write
    int useCount = 0;
    AnsiString path;
    std::unique_ptr<HolidayReader> reader;  // mode 0
    std::unique_ptr<HolidayWriter> writer;  // any other mode
};

class HolidayFileList {
public:
    static HolidayFileList& Instance();

    std::mutex& Mutex() { return mutex_; }

    // Searched from the first entry opened.
    HolidayFileEntry* Find(int year, int mode);
    HolidayFileEntry* FindReader(int year) { return Find(year, 0); }
    HolidayFileEntry* FindWriter(int year);
    HolidayFileEntry& Append(HolidayFileEntry entry);
    void Remove(const HolidayFileEntry* entry);
    // Readers of the file at `path` take in its new content.
    void FileChanged(const char* path);
    size_t Size() const { return entries_.size(); }

private:
    HolidayFileList() = default;

    std::mutex mutex_;
    std::list<HolidayFileEntry> entries_;  // entries keep their address while listed
};
