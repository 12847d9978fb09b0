/*
 * Builds a year's holiday file path, reading a null folder as empty.
 */
#include "calendar/holiday_path.h"

#include <windows.h>

bool HolidayFilePath(const char* folder, int year, AnsiString* path) {
    path->Format("%s\\holiday\\holiday_%d.dat", folder ? folder : "", year);
    return path->Length() < MAX_PATH;
}
