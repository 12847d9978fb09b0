#pragma once
// What a tool remembers of a file it read or wrote, to notice when another
// program changed it since: whether it exists, its last write time and size.
#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    uint64_t writeTime = 0;  // FILETIME, 100 ns units
    uint64_t size = 0;

    bool operator==(const FileStamp& other) const {
        return exists == other.exists && writeTime == other.writeTime && size == other.size;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The file's stamp now; a missing file (or none readable) has exists false.
FileStamp StampOf(const std::string& path);
