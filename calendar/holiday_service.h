#pragma once
// The user's holidays, one text file per year in the "holiday" folder of the
// data folder, for the program and the tool plug-ins. Every call is one
// exclusive step over the process-wide HolidayFileList, so the service may be
// used from any thread.
#include <cstdint>
#include <functional>

#include "calendar/date_service.h"
#include "platform/ansi_string.h"

class HolidayService {
public:
    // Operations of Call.
    enum Operation : uint32_t {
        kOpenHolidayFile = 0,       // year, mode (0 read, other write) -> 1
        kCloseHolidayFile = 1,      // year, mode -> 0
        kIsHoliday = 2,             // month, day, year -> 0 or 1
        kWriteDefaultHolidays = 3,  // folder text, year, weekday of 1 January -> 0
        kReadHolidayLine = 4,       // buffer of 8 bytes, year -> buffer or null
        kWriteHolidayLine = 5,      // text, year -> 0
    };

    // The data folder (no trailing backslash) is asked for anew on every open,
    // as the logged-in user's folder may change while the program runs.
    using FolderSource = std::function<AnsiString()>;

    HolidayService(const DateService& dates, FolderSource dataFolder);
    HolidayService(const DateService& dates, const char* dataFolder);

    // The plug-in entry: numbers travel in the low 32 bits of pointer-sized
    // values, texts and buffers as pointers. Unknown operations give 0.
    intptr_t Call(uint32_t operation, intptr_t p1, intptr_t p2, intptr_t p3);

    // Opens the year's file, or counts one more user of an open one. A file
    // that cannot be opened gets the default holidays written first. Always 1.
    int OpenHolidayFile(int year, int mode);
    // One user less; the last one closes the file (and a writer's new file
    // then replaces the old one). A close that matches nothing does nothing.
    int CloseHolidayFile(int year, int mode);
    // Whether a line of the year's file open for reading lists the date; the
    // file is rewound afterwards. 0 when no file of the year is open.
    int IsHoliday(int month, int day, int year);
    // Appends the year's default holidays (calendar/default_holidays.h) to its
    // file in `folder`: the national holidays from 1949 on.
    int WriteDefaultHolidays(const char* folder, int year, int newYearWeekday);
    // The next line (at most seven characters) of the year's file open for
    // reading into `buffer` (8 bytes); null at the end or when none is open.
    char* ReadHolidayLine(char* buffer, int year);
    // Writes `text` unchanged to the year's file open for writing.
    int WriteHolidayLine(const char* text, int year);
    // Back to the first line of the year's file open for reading, so that a
    // full list is read whatever another holder left the shared position at.
    void RewindHolidayFile(int year);

    const DateService& Dates() const { return dates_; }
    AnsiString DataFolder() const { return dataFolder_(); }

private:
    void AppendDefaults(const char* folder, int year, int newYearWeekday);

    const DateService& dates_;
    FolderSource dataFolder_;
};
