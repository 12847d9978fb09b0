// The machine's zone as the formats' rules agrees with the system's own
// conversion of UTC to local time through a whole year.
#include <windows.h>

#include <gtest/gtest.h>

#include "kit/formats/icalendar_value.h"
#include "kit/time/local_zone.h"

namespace {

TEST(MachineTimeZone, AgreesWithTheSystemThroughTheYear) {
    std::unique_ptr<RuleTimeZone> zone = MachineTimeZone();
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->Id().empty());
    // Twice a month of 2026 and 2027, at 00:30 and 12:30 UTC.
    for (int year : {2026, 2027}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 15}) {
                for (int hour : {0, 12}) {
                    SYSTEMTIME utc{};
                    utc.wYear = static_cast<WORD>(year);
                    utc.wMonth = static_cast<WORD>(month);
                    utc.wDay = static_cast<WORD>(day);
                    utc.wHour = static_cast<WORD>(hour);
                    utc.wMinute = 30;
                    SYSTEMTIME local{};
                    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
                    CivilDateTime civil{year, month, day, hour, 30, 0};
                    CivilDateTime ours = zone->UtcToCivil(CivilToSeconds(civil));
                    EXPECT_EQ(ours.year, local.wYear) << year << "-" << month << "-" << day << " " << hour;
                    EXPECT_EQ(ours.month, local.wMonth);
                    EXPECT_EQ(ours.day, local.wDay);
                    EXPECT_EQ(ours.hour, local.wHour) << year << "-" << month << "-" << day << " " << hour;
                    EXPECT_EQ(ours.minute, local.wMinute);
                }
            }
        }
    }
}

}  // namespace
