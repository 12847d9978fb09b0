#pragma once
// A data file that could not be read completely is never saved over: before
// the first save the tool keeps the damaged file beside it, under a name the
// user finds next to the original in the folder:
//     schedule.ics  ->  schedule.ics.damaged-20261216-1905
// (local date and time of the copy), with "-2", "-3", ... added when a copy
// of that minute is there already.
#include <string>
#include <string_view>

struct CopyTime {
    int year, month, day, hour, minute;
};

// The copy's path for the given time; attempt 1 is the plain name, attempt
// n > 1 adds "-n".
std::string DamagedCopyPath(std::string_view path, const CopyTime& time, int attempt);

// Copies the file beside itself under the first free such name, at the
// local time now. Returns the copy's path, or "" when no copy could be made
// (the caller must not save over the file then).
std::string KeepDamagedCopy(const std::string& path);
