/*
 * The process-wide list of open holiday files, made on first use: entries are found by year and
 * mode, added, dropped, and told when a file changes.
 */
#include "calendar/holiday_file_list.h"

#include <windows.h>

HolidayFileList& HolidayFileList::Instance() {
    static HolidayFileList list;
    return list;
}

HolidayFileEntry* HolidayFileList::Find(int year, int mode) {
    for (HolidayFileEntry& entry : entries_)
        if (entry.year == year && entry.mode == mode) return &entry;
    return nullptr;
}

HolidayFileEntry* HolidayFileList::FindWriter(int year) {
    for (HolidayFileEntry& entry : entries_)
        if (entry.year == year && entry.mode != 0) return &entry;
    return nullptr;
}

HolidayFileEntry& HolidayFileList::Append(HolidayFileEntry entry) {
    entries_.push_back(std::move(entry));
    return entries_.back();
}

void HolidayFileList::Remove(const HolidayFileEntry* entry) {
    // The entry is matched by address, which a std::list keeps stable, and its reader or writer is
    // destroyed with it.
    entries_.remove_if([entry](const HolidayFileEntry& candidate) { return &candidate == entry; });
}

void HolidayFileList::FileChanged(const char* path) {
    for (HolidayFileEntry& entry : entries_)
        if (entry.reader && lstrcmpiA(entry.path, path) == 0) entry.reader->FileChanged();
}
