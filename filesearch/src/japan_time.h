#pragma once
// Rummage reports times in Japan Standard Time: the file system's UTC time
// moved forward nine hours, whatever time zone the machine is set to.
#include <windows.h>

// The calendar fields of a file-system (UTC) time, moved forward nine hours.
// The move works on the fields: when the hour passes midnight the date steps
// to the next day by this library's own month lengths, in which February has
// 29 days in every year divisible by 4, and the weekday steps with it. All
// fields are 0 when the time cannot be split into fields.
SYSTEMTIME JapanTimeFromUtc(const FILETIME& utc);
