/*
 * Carries out the holiday operations, with Call unpacking plug-in arguments into them. Each public
 * call takes the list mutex, then finds or creates the year's entry and hands the work to its
 * reader or writer. A file that cannot be opened first gets the defaults appended, and a writer's
 * last close commits it. Both tell the readers of that path.
 */
#include "calendar/holiday_service.h"

#include <cstdio>
#include <cstring>

#include "calendar/default_holidays.h"
#include "calendar/holiday_file_list.h"
#include "calendar/holiday_path.h"

namespace {

using Lock = std::lock_guard<std::mutex>;

int32_t Number(intptr_t value) { return static_cast<int32_t>(value); }

bool OpenEntry(HolidayFileEntry& entry) {
    // Mode 0 gets a reader and any other mode a writer; only the matching pointer is set.
    if (entry.mode == 0) {
        entry.reader = HolidayReader::Open(entry.path);
        return entry.reader != nullptr;
    }
    entry.writer = HolidayWriter::Open(entry.path, entry.mode);
    return entry.writer != nullptr;
}

}  // namespace

HolidayService::HolidayService(const DateService& dates, FolderSource dataFolder)
    : dates_(dates), dataFolder_(std::move(dataFolder)) {}

HolidayService::HolidayService(const DateService& dates, const char* dataFolder)
    : dates_(dates), dataFolder_([folder = AnsiString(dataFolder)] { return folder; }) {}

intptr_t HolidayService::Call(uint32_t operation, intptr_t p1, intptr_t p2, intptr_t p3) {
    switch (operation) {
    case kOpenHolidayFile: return OpenHolidayFile(Number(p1), Number(p2));
    case kCloseHolidayFile: return CloseHolidayFile(Number(p1), Number(p2));
    case kIsHoliday: return IsHoliday(Number(p1), Number(p2), Number(p3));
    case kWriteDefaultHolidays:
        return WriteDefaultHolidays(reinterpret_cast<const char*>(p1), Number(p2), Number(p3));
    case kReadHolidayLine: return reinterpret_cast<intptr_t>(ReadHolidayLine(reinterpret_cast<char*>(p1), Number(p2)));
    case kWriteHolidayLine: return WriteHolidayLine(reinterpret_cast<const char*>(p1), Number(p2));
    default: return 0;
    }
}

void HolidayService::AppendDefaults(const char* folder, int year, int newYearWeekday) {
    AnsiString path;
    // Callers hold the list mutex, since FileChanged walks the list. The mutex is not taken here
    // because one thread cannot lock a std::mutex twice.
    if (!HolidayFilePath(folder, year, &path)) return;
    AppendDefaultHolidays(path, year, newYearWeekday);
    // Readers open on this path pick up the appended defaults at their next rewind, or at once if
    // they stand at the first line.
    HolidayFileList::Instance().FileChanged(path);
}

int HolidayService::OpenHolidayFile(int year, int mode) {
    HolidayFileList& list = HolidayFileList::Instance();
    Lock lock(list.Mutex());
    // Only an entry with the same year and mode is shared, so a year's reader and writer entries
    // stay apart.
    if (HolidayFileEntry* entry = list.Find(year, mode)) {
        ++entry->useCount;
        return 1;
    }
    const AnsiString folder = DataFolder();
    HolidayFileEntry entry;
    entry.year = year;
    entry.mode = mode;
    entry.useCount = 1;
    // A path too long for MAX_PATH adds no entry, so later lookups for the year find nothing.
    if (!HolidayFilePath(folder, year, &entry.path)) return 1;
    if (!OpenEntry(entry)) {
        // A reader or writer that fails gets the defaults appended before one retry.
        AppendDefaults(folder, year, dates_.WeekdayOfNewYear(year));
        if (!OpenEntry(entry)) return 1;  // readers see no holidays
    }
    list.Append(std::move(entry));
    return 1;
}

int HolidayService::CloseHolidayFile(int year, int mode) {
    HolidayFileList& list = HolidayFileList::Instance();
    Lock lock(list.Mutex());
    HolidayFileEntry* entry = list.Find(year, mode);
    if (!entry || --entry->useCount > 0) return 0;
    // After Commit the writer holds no file, so the destructor that Remove runs leaves the new
    // file alone. Only a successful commit tells the readers.
    if (entry->writer && entry->writer->Commit()) list.FileChanged(entry->path);
    list.Remove(entry);
    return 0;
}

int HolidayService::IsHoliday(int month, int day, int year) {
    HolidayFileList& list = HolidayFileList::Instance();
    Lock lock(list.Mutex());
    HolidayFileEntry* entry = list.FindReader(year);
    if (!entry) return 0;
    const int found = entry->reader->SkipToDate(month, day) ? 1 : 0;
    // Puts the shared position back at the first line for every holder, and takes in any file
    // change that waited for a rewind.
    entry->reader->Rewind();
    return found;
}

int HolidayService::WriteDefaultHolidays(const char* folder, int year, int newYearWeekday) {
    if (!folder) return 0;
    Lock lock(HolidayFileList::Instance().Mutex());
    AppendDefaults(folder, year, newYearWeekday);
    return 0;
}

char* HolidayService::ReadHolidayLine(char* buffer, int year) {
    if (!buffer) return nullptr;
    HolidayFileList& list = HolidayFileList::Instance();
    Lock lock(list.Mutex());
    HolidayFileEntry* entry = list.FindReader(year);
    if (!entry) return nullptr;
    char piece[8];
    if (!entry->reader->NextPiece(piece)) return nullptr;
    // A piece holds at most seven characters plus its terminator, so at most 8 bytes are copied.
    std::memcpy(buffer, piece, std::strlen(piece) + 1);
    return buffer;
}

int HolidayService::WriteHolidayLine(const char* text, int year) {
    if (!text) return 0;
    HolidayFileList& list = HolidayFileList::Instance();
    Lock lock(list.Mutex());
    // FindWriter takes the first write entry of the year, whatever its mode number.
    if (HolidayFileEntry* entry = list.FindWriter(year)) entry->writer->Write(text);
    return 0;
}

void HolidayService::RewindHolidayFile(int year) {
    HolidayFileList& list = HolidayFileList::Instance();
    Lock lock(list.Mutex());
    if (HolidayFileEntry* entry = list.FindReader(year)) entry->reader->Rewind();
}
