#pragma once
// The values of calendar files: dates and wall-clock times on the Gregorian
// calendar, date-times as a calendar writes them (a date, a floating time,
// UTC or a time in a named zone), durations and UTC offsets. Seconds are
// counted from 1970-01-01 00:00 of whichever clock is meant (UTC for
// instants, the wall clock for local times).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CivilDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
    friend auto operator<=>(const CivilDateTime&, const CivilDateTime&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// Days since 1970-01-01 (negative before it).
int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(int64_t days, int* year, int* month, int* day);
// 0 for Sunday up to 6 for Saturday.
int WeekdayFromDays(int64_t days);
int64_t CivilToSeconds(const CivilDateTime& time);
CivilDateTime SecondsToCivil(int64_t seconds);
CivilDateTime CivilDate(int year, int month, int day);
// Moves the date by whole days, keeping the time of day.
CivilDateTime AddDays(const CivilDateTime& time, int64_t days);
// Whether the fields name a real date and time (years 1 to 9999).
bool IsValidCivil(const CivilDateTime& time);

// How a date-time is tied to the clock.
enum class IcalTimeForm : uint8_t {
    Date,      // a whole day (VALUE=DATE), the same day in every zone
    Floating,  // a wall-clock time wherever the reader is
    Utc,       // "Z"
    Zoned,     // a wall-clock time in the zone named by tzid
};

struct IcalDateTime : CivilDateTime {
    IcalTimeForm form = IcalTimeForm::Floating;
    std::string tzid;

    bool IsDate() const { return form == IcalTimeForm::Date; }
    const CivilDateTime& Civil() const { return *this; }
    friend bool operator==(const IcalDateTime&, const IcalDateTime&) = default;
};

IcalDateTime MakeIcalDate(int year, int month, int day);
IcalDateTime MakeIcalUtc(const CivilDateTime& time);
IcalDateTime MakeIcalFloating(const CivilDateTime& time);
IcalDateTime MakeIcalZoned(const CivilDateTime& time, std::string_view tzid);

// Reads "20240131", "20240131T090000" or "20240131T090000Z" with the
// property's VALUE and TZID parameters. Lenient where writers are sloppy: a
// date with a "Z" ("20131210Z") is a date, a time without seconds
// ("T0900") has 0 seconds, a leap second reads as 59, and a "Z" wins over a
// TZID. False when the text is no date or names no real day or time.
bool ParseIcalDateTime(std::string_view text, std::string_view valueParameter, std::string_view tzid,
                       IcalDateTime* out);
// The value as written in a property: "20240131", "20240131T090000",
// "20240131T090000Z" (the TZID goes into a parameter).
std::string FormatIcalDateTimeValue(const IcalDateTime& time);

// A length of time: days are calendar days (a day across a change to
// summer time is 23 hours of the clock), seconds are exact.
struct IcalDuration {
    bool negative = false;
    int64_t days = 0;
    int64_t seconds = 0;

    friend bool operator==(const IcalDuration&, const IcalDuration&) = default;
};

// "P1D", "-PT15M", "P0DT0H30M0S", "P2W", "+PT1H30M". False when malformed.
bool ParseIcalDuration(std::string_view text, IcalDuration* out);
std::string FormatIcalDuration(const IcalDuration& duration);
// The duration's signed length when every day has 86,400 seconds.
int64_t DurationSeconds(const IcalDuration& duration);

// A UTC offset "+0900", "-0500", "+010000", "-000115"; a missing sign is
// read as "+" ("0100"). Seconds east of UTC.
bool ParseUtcOffset(std::string_view text, int* seconds);
std::string FormatUtcOffset(int seconds);

// An RDATE value: a start, and an end when it was written as a period
// ("start/end" or "start/duration").
struct IcalPeriod {
    IcalDateTime start;
    std::optional<IcalDateTime> end;
    std::optional<IcalDuration> duration;
};
bool ParseIcalPeriod(std::string_view text, std::string_view valueParameter, std::string_view tzid, IcalPeriod* out);
