#pragma once
// A user's data folder with an empty "holiday" folder, and a holiday service
// working on it with today fixed at Monday 15 March 2010.
#include <gtest/gtest.h>

#include <string>

#include "calendar/holiday_file_list.h"
#include "calendar/holiday_service.h"
#include "scratch_folder.h"

inline SYSTEMTIME FixedToday(int year = 2010, int month = 3, int day = 15, int weekday = 1) {
    SYSTEMTIME today = {};
    today.wYear = static_cast<WORD>(year);
    today.wMonth = static_cast<WORD>(month);
    today.wDay = static_cast<WORD>(day);
    today.wDayOfWeek = static_cast<WORD>(weekday);
    return today;
}

inline size_t OpenHolidayFiles() {
    HolidayFileList& list = HolidayFileList::Instance();
    std::lock_guard<std::mutex> lock(list.Mutex());
    return list.Size();
}

class HolidayFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CreateDirectoryA(HolidayFolder().c_str(), nullptr)); }
    // Every test closes what it opened; an entry left behind would leak into
    // the next test through the process-wide list.
    void TearDown() override { EXPECT_EQ(OpenHolidayFiles(), 0u); }

    std::string HolidayFolder() const { return data / "holiday"; }
    std::string YearFile(int year) const { return HolidayFolder() + "\\holiday_" + std::to_string(year) + ".dat"; }
    std::string ReadYear(int year) const {
        std::string bytes;
        if (!ReadFileBytes(YearFile(year), &bytes)) return "<missing>";
        return bytes;
    }

    ScratchFolder data{"user"};
    DateService dates{FixedToday()};
    HolidayService service{dates, data.Path().c_str()};
};
