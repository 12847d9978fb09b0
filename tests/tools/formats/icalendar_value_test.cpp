// Dates, date-times, durations, offsets and the calendar arithmetic under them.
#include <gtest/gtest.h>

#include <string>

#include "kit/formats/icalendar_value.h"

namespace {

// Days count from 1 January 1970 as day 0, negative before it. Weekdays run from 0 for Sunday, so
// 1970-01-01, a Thursday, is 4 and 1969-12-31 is 3.
TEST(CivilCalendar, DaysWeekdaysAndMonthLengths) {
    const struct {
        int year, month, day;
        int64_t days;
        int weekday;
    } cases[] = {
        {1970, 1, 1, 0, 4},       {1969, 12, 31, -1, 3},    {2000, 2, 29, 11016, 2},
        {2024, 12, 24, 20081, 2}, {1601, 1, 1, -134774, 1}, {9999, 12, 31, 2932896, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DaysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(WeekdayFromDays(c.days), c.weekday) << c.year;
        int y, m, d;
        // Each day count must turn back into the same date, across the epoch and out to 1601 and
        // 9999.
        CivilFromDays(c.days, &y, &m, &d);
        EXPECT_EQ(CivilDate(y, m, d), CivilDate(c.year, c.month, c.day));
    }
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // 1900 is a century year not divisible by 400, so it has no 29 February, while 2000 is
    // divisible by 400 and does.
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    // In leap year 2024, two days after 28 February is 1 March.
    EXPECT_EQ(AddDays(CivilDate(2024, 2, 28), 2), CivilDate(2024, 3, 1));
    CivilDateTime time = CivilDate(1969, 12, 31);
    time.hour = 23, time.minute = 59, time.second = 58;
    EXPECT_EQ(SecondsToCivil(CivilToSeconds(time)), time);
    // 23:59:58 on the last day of 1969 is two seconds before the epoch. Seconds before 1970 are
    // negative and must still convert back.
    EXPECT_EQ(CivilToSeconds(time), -2);
}

struct DateTimeCase {
    const char* text;
    const char* valueParameter;
    const char* tzid;
    bool ok;
    IcalTimeForm form;
    CivilDateTime civil;
};

// Builds a wall-clock time from numbers, with the time parts defaulting to midnight.
CivilDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    CivilDateTime t = CivilDate(y, mo, d);
    t.hour = h, t.minute = mi, t.second = s;
    return t;
}

// Rules taken from the rows: a Z wins over a TZID and gives UTC, and an 8-digit date with a stray
// Z is still a date. A 4-digit time is accepted. Second 60 becomes 59. VALUE=DATE cuts a date-time
// to its date. Impossible dates, year 0000, dashes, a 7-digit time and empty text are refused.
TEST(IcalDateTimes, ParsesEveryFormAndRefusesNonsense) {
    const DateTimeCase cases[] = {
        {"20261224", "", "", true, IcalTimeForm::Date, At(2026, 12, 24)},
        {"20261224", "DATE", "", true, IcalTimeForm::Date, At(2026, 12, 24)},
        {"20261224T190000Z", "", "", true, IcalTimeForm::Utc, At(2026, 12, 24, 19)},
        {"20261224T190000", "", "", true, IcalTimeForm::Floating, At(2026, 12, 24, 19)},
        {"20261224T190000", "", "Asia/Tokyo", true, IcalTimeForm::Zoned, At(2026, 12, 24, 19)},
        {"20261224T190000Z", "", "Asia/Tokyo", true, IcalTimeForm::Utc, At(2026, 12, 24, 19)},
        {"20131210Z", "", "", true, IcalTimeForm::Date, At(2013, 12, 10)},  // a date with a stray Z
        {"20261224T1900", "", "", true, IcalTimeForm::Floating, At(2026, 12, 24, 19)},
        {"20161231T235960Z", "", "", true, IcalTimeForm::Utc, At(2016, 12, 31, 23, 59, 59)},
        {"20240101T090000", "DATE", "", true, IcalTimeForm::Date, At(2024, 1, 1)},
        {"20240229", "", "", true, IcalTimeForm::Date, At(2024, 2, 29)},
        {"20230229", "", "", false, {}, {}},
        {"20241301", "", "", false, {}, {}},
        {"20240101T250000", "", "", false, {}, {}},
        {"2024-01-01", "", "", false, {}, {}},
        {"20240101T0900000", "", "", false, {}, {}},
        {"00000101", "", "", false, {}, {}},
        {"", "", "", false, {}, {}},
    };
    for (const DateTimeCase& c : cases) {
        IcalDateTime time;
        ASSERT_EQ(ParseIcalDateTime(c.text, c.valueParameter, c.tzid, &time), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(time.form, c.form) << c.text;
        EXPECT_EQ(time.Civil(), c.civil) << c.text;
        // The tzid is kept only for the zoned form; a UTC value given a TZID comes back with none.
        EXPECT_EQ(time.tzid, c.form == IcalTimeForm::Zoned ? c.tzid : "") << c.text;
    }
    EXPECT_EQ(FormatIcalDateTimeValue(MakeIcalDate(2026, 1, 5)), "20260105");
    EXPECT_EQ(FormatIcalDateTimeValue(MakeIcalUtc(At(2026, 1, 5, 9, 3, 7))), "20260105T090307Z");
    // A zoned value is written as bare wall-clock digits, with neither Z nor zone.
    EXPECT_EQ(FormatIcalDateTimeValue(MakeIcalZoned(At(2026, 1, 5, 9), "Asia/Tokyo")), "20260105T090000");
}

// An IcalDuration holds a sign, days and seconds. Weeks become days (P2W is 14), hours and minutes
// become seconds, and writing uses the shortest form, so P0DT0H30M0S writes as PT30M and PT0S as
// P0D. A leading + is dropped, and day counts too large to hold are refused.
TEST(IcalDurations, ReadAndWrite) {
    const struct {
        const char* text;
        bool ok;
        IcalDuration duration;
        const char* written;
    } cases[] = {
        {"P1D", true, {false, 1, 0}, "P1D"},
        {"-PT15M", true, {true, 0, 900}, "-PT15M"},
        {"P0DT0H30M0S", true, {false, 0, 1800}, "PT30M"},
        {"P2W", true, {false, 14, 0}, "P2W"},
        {"+PT1H30M", true, {false, 0, 5400}, "PT1H30M"},
        {"-P1DT2H", true, {true, 1, 7200}, "-P1DT2H"},
        {"PT0S", true, {false, 0, 0}, "P0D"},
        {"P", false, {}, ""},
        {"PT", false, {}, ""},
        {"1H", false, {}, ""},
        {"PT5", false, {}, ""},
        {"P1H", false, {}, ""},
        {"PT1D", false, {}, ""},
        {"P99999999999999D", false, {}, ""},
    };
    for (const auto& c : cases) {
        IcalDuration duration;
        ASSERT_EQ(ParseIcalDuration(c.text, &duration), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(duration, c.duration) << c.text;
        EXPECT_EQ(FormatIcalDuration(duration), c.written) << c.text;
    }
    // The sign applies to the whole duration: -(1 × 86400 + 60) = -86460.
    EXPECT_EQ(DurationSeconds({true, 1, 60}), -86460);
}

// The sign is optional and so is a seconds part: -000115 is -(60 + 15) = -75. Hours of 25, a
// single digit or a colon are refused.
TEST(IcalOffsets, SignedUnsignedAndSeconds) {
    const struct {
        const char* text;
        bool ok;
        int seconds;
    } cases[] = {
        {"+0900", true, 32400}, {"-0500", true, -18000}, {"0100", true, 3600}, {"+010000", true, 3600},
        {"-000115", true, -75},  {"-0000", true, 0},      {"+9", false, 0},    {"+2500", false, 0},
        {"+09:00", false, 0},    {"", false, 0},
    };
    for (const auto& c : cases) {
        int seconds = 0;
        ASSERT_EQ(ParseUtcOffset(c.text, &seconds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
    EXPECT_EQ(FormatUtcOffset(32400), "+0900");
    EXPECT_EQ(FormatUtcOffset(-16200), "-0430");
    // Seconds are written only when they are not zero.
    EXPECT_EQ(FormatUtcOffset(-75), "-000115");
}

// A period holds a start and either an end or a duration. PT3H is 10800 seconds. A DATE value
// without a slash has neither.
TEST(IcalPeriods, StartWithEndOrDuration) {
    IcalPeriod period;
    ASSERT_TRUE(ParseIcalPeriod("19960403T020000Z/19960403T040000Z", "PERIOD", "", &period));
    EXPECT_EQ(period.start.Civil(), At(1996, 4, 3, 2));
    ASSERT_TRUE(period.end);
    EXPECT_EQ(period.end->Civil(), At(1996, 4, 3, 4));
    ASSERT_TRUE(ParseIcalPeriod("19960404T010000Z/PT3H", "PERIOD", "", &period));
    ASSERT_TRUE(period.duration);
    EXPECT_EQ(period.duration->seconds, 10800);
    ASSERT_TRUE(ParseIcalPeriod("20240105", "DATE", "", &period));
    EXPECT_TRUE(period.start.IsDate());
    EXPECT_FALSE(period.end || period.duration);
    // Text after the slash that is neither a date-time nor a duration refuses the whole period.
    EXPECT_FALSE(ParseIcalPeriod("19960404T010000Z/later", "PERIOD", "", &period));
}

}  // namespace
