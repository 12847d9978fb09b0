#pragma once
#include "platform/ansi_string.h"

// "<folder>\holiday\holiday_<year>.dat". False when the path would not fit a
// MAX_PATH buffer: a shortened path could name some other file.
bool HolidayFilePath(const char* folder, int year, AnsiString* path);
