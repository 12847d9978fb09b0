#pragma once
// Rummage reports times in Japan Standard Time, UTC plus nine hours, whatever
// time zone the machine is set to.
#include <windows.h>

// The calendar fields of a file-system (UTC) time moved forward nine hours;
// all fields 0 when the time cannot be represented.
SYSTEMTIME JapanTimeFromUtc(const FILETIME& utc);
