// Dates, date-times, durations and offsets of calendar files.
#include "kit/formats/icalendar_value.h"

#include <cstdio>

#include "kit/formats/content_line.h"

namespace {

// Rounds toward negative infinity where C++ division truncates toward zero. FloorDivide(-1, 86400)
// gives -1 rather than 0. `b` must be nonzero.
int64_t FloorDivide(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Needs exactly `count` ASCII digits starting at `at`. Signs, spaces and text that is too short
// all fail, and `out` is left untouched on failure.
bool ReadDigits(std::string_view text, size_t at, size_t count, int* out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    *out = value;
    return true;
}

void AppendNumber(std::string& out, int64_t value, int width) {
    char buffer[24];
    // The number is zero-padded to at least `width` and never cut: 7 at width 2 gives "07".
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
    out += buffer;
}

}  // namespace

// Gregorian rules: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month has 0 days, so IsValidCivil rejects every day in it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The days-from-civil algorithm over 400-year eras.
int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so January and February belong to the previous year and a leap
    // day falls at the year's end.
    int64_t y = static_cast<int64_t>(year) - (month <= 2);
    int64_t era = FloorDivide(y, 400);
    int64_t yearOfEra = y - era * 400;
    // Day of the March-based year: March 1 gives 0 and April 1 gives (153+2)/5 = 31.
    int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 146097 is the number of days in 400 Gregorian years. Subtracting 719468 makes 1970-01-01 day
    // 0: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080.
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int* year, int* month, int* day) {
    days += 719468;
    int64_t era = FloorDivide(days, 146097);
    int64_t dayOfEra = days - era * 146097;
    // The terms subtract the era's leap days so the quotient is the March-based year within the
    // era.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthPart = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * monthPart + 2) / 5 + 1);
    *month = static_cast<int>(monthPart < 10 ? monthPart + 3 : monthPart - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2));
}

int WeekdayFromDays(int64_t days) {
    // 1970-01-01 was a Thursday.
    int64_t weekday = (days + 4) % 7;
    // 0 is Sunday, and day 0 gives 4, Thursday. The C++ remainder can be negative, so days -5
    // gives -1 and then 6, Saturday 1969-12-27.
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

int64_t CivilToSeconds(const CivilDateTime& time) {
    // Counts wall-clock seconds since 1970 with no zone and no leap seconds. Differences of these
    // values are therefore wall-clock distances.
    return DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 + time.minute * 60 + time.second;
}

CivilDateTime SecondsToCivil(int64_t seconds) {
    // Floor division keeps `rest` in 0..86399, so -1 gives 1969-12-31 23:59:59.
    int64_t days = FloorDivide(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    CivilDateTime out;
    CivilFromDays(days, &out.year, &out.month, &out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

CivilDateTime CivilDate(int year, int month, int day) {
    CivilDateTime out;
    out.year = year;
    out.month = month;
    out.day = day;
    return out;
}

CivilDateTime AddDays(const CivilDateTime& time, int64_t days) {
    CivilDateTime out = time;
    // Only the date moves and the time of day stays: 2024-03-01 minus one day gives 2024-02-29.
    CivilFromDays(DaysFromCivil(time.year, time.month, time.day) + days, &out.year, &out.month, &out.day);
    return out;
}

bool IsValidCivil(const CivilDateTime& time) {
    // The year must fit four digits to match the file format. Second 60 is not accepted; the
    // parser turns it into 59 first.
    return time.year >= 1 && time.year <= 9999 && time.month >= 1 && time.month <= 12 && time.day >= 1 &&
           time.day <= DaysInMonth(time.year, time.month) && time.hour >= 0 && time.hour <= 23 && time.minute >= 0 &&
           time.minute <= 59 && time.second >= 0 && time.second <= 59;
}

IcalDateTime MakeIcalDate(int year, int month, int day) {
    IcalDateTime out;
    static_cast<CivilDateTime&>(out) = CivilDate(year, month, day);
    out.form = IcalTimeForm::Date;
    return out;
}

IcalDateTime MakeIcalUtc(const CivilDateTime& time) {
    IcalDateTime out;
    static_cast<CivilDateTime&>(out) = time;
    out.form = IcalTimeForm::Utc;
    return out;
}

IcalDateTime MakeIcalFloating(const CivilDateTime& time) {
    IcalDateTime out;
    static_cast<CivilDateTime&>(out) = time;
    out.form = IcalTimeForm::Floating;
    return out;
}

// The TZID is copied into the value's own string.
IcalDateTime MakeIcalZoned(const CivilDateTime& time, std::string_view tzid) {
    IcalDateTime out;
    static_cast<CivilDateTime&>(out) = time;
    out.form = IcalTimeForm::Zoned;
    out.tzid = std::string(tzid);
    return out;
}

bool ParseIcalDateTime(std::string_view text, std::string_view valueParameter, std::string_view tzid,
                       IcalDateTime* out) {
    IcalDateTime result;
    // Exactly eight leading digits form the date; anything else fails.
    if (!ReadDigits(text, 0, 4, &result.year) || !ReadDigits(text, 4, 2, &result.month) ||
        !ReadDigits(text, 6, 2, &result.day))
        return false;
    size_t at = 8;
    // A lowercase 't' is accepted as the time marker.
    bool hasTime = at < text.size() && (text[at] == 'T' || text[at] == 't');
    if (hasTime) {
        ++at;
        if (!ReadDigits(text, at, 2, &result.hour) || !ReadDigits(text, at + 2, 2, &result.minute)) return false;
        at += 4;
        // Seconds are optional, so HHMM alone parses with second left at its default.
        if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (!ReadDigits(text, at, 2, &result.second)) return false;
            at += 2;
        }
        // A leap second is folded to 59 so the value stays valid.
        if (result.second == 60) result.second = 59;
    }
    // Only a single Z may follow. Any other trailing text fails at the next check, and `out` is
    // untouched on every failure.
    bool utc = at < text.size() && (text[at] == 'Z' || text[at] == 'z');
    if (utc) ++at;
    if (at != text.size() || !IsValidCivil(result)) return false;
    if (!hasTime) {
        result.form = IcalTimeForm::Date;
    } else if (EqualsIgnoringAsciiCase(valueParameter, "DATE")) {
        // A time on a property marked as a date: the date counts.
        result.form = IcalTimeForm::Date;
        result.hour = result.minute = result.second = 0;
    } else if (utc) {
        result.form = IcalTimeForm::Utc;
    } else if (!tzid.empty()) {
        result.form = IcalTimeForm::Zoned;
        result.tzid = std::string(tzid);
    } else {
        result.form = IcalTimeForm::Floating;
    }
    *out = std::move(result);
    return true;
}

// Zoned and floating values print alike; only the UTC form gets a trailing Z. A date prints just
// its eight digits.
std::string FormatIcalDateTimeValue(const IcalDateTime& time) {
    std::string out;
    out.reserve(16);
    AppendNumber(out, time.year, 4);
    AppendNumber(out, time.month, 2);
    AppendNumber(out, time.day, 2);
    if (time.form == IcalTimeForm::Date) return out;
    out += 'T';
    AppendNumber(out, time.hour, 2);
    AppendNumber(out, time.minute, 2);
    AppendNumber(out, time.second, 2);
    if (time.form == IcalTimeForm::Utc) out += 'Z';
    return out;
}

bool ParseIcalDuration(std::string_view text, IcalDuration* out) {
    IcalDuration result;
    size_t at = 0;
    // The sign is optional; '+' leaves the duration positive.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) result.negative = text[at++] == '-';
    if (at >= text.size() || (text[at] != 'P' && text[at] != 'p')) return false;
    ++at;
    bool inTime = false;
    bool any = false;
    // Values beyond this many seconds (about 31,000 years) are not lengths of anything.
    constexpr int64_t kLimit = 1000000000000LL;
    while (at < text.size()) {
        char c = text[at];
        // T switches to time units, and a second T fails. "PT" alone fails, while "P1DT" parses.
        if (c == 'T' || c == 't') {
            if (inTime) return false;
            inTime = true;
            ++at;
            continue;
        }
        int64_t number = 0;
        size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            number = number * 10 + (text[at++] - '0');
            // Capping at 12 digits keeps each number below 10^12, so multiplying by 3600 cannot
            // overflow int64.
            if (++digits > 12) return false;
        }
        if (digits == 0 || at >= text.size()) return false;
        // Clearing bit 0x20 uppercases an ASCII letter, so lowercase units work too.
        char unit = static_cast<char>(text[at++] & ~0x20);
        // W and D are accepted only before T, and H, M and S only after it, so a month M before T
        // fails.
        if (!inTime && unit == 'W') {
            result.days += number * 7;
        } else if (!inTime && unit == 'D') {
            result.days += number;
        } else if (inTime && unit == 'H') {
            result.seconds += number * 3600;
        } else if (inTime && unit == 'M') {
            result.seconds += number * 60;
        } else if (inTime && unit == 'S') {
            result.seconds += number;
        } else {
            return false;
        }
        // Totals are checked after each part. Days above 10^12/86400 (11574074) or seconds above
        // 10^12 fail.
        if (result.days > kLimit / 86400 || result.seconds > kLimit) return false;
        any = true;
    }
    if (!any) return false;
    *out = result;
    return true;
}

std::string FormatIcalDuration(const IcalDuration& duration) {
    std::string out;
    // A zero duration never gets a minus sign.
    if (duration.negative && (duration.days || duration.seconds)) out += '-';
    out += 'P';
    // Whole weeks with no seconds print as weeks: 14 days gives "P2W".
    if (duration.days % 7 == 0 && duration.days && !duration.seconds) {
        out += std::to_string(duration.days / 7) + 'W';
        return out;
    }
    // Days print when nonzero, and also when the whole duration is zero, giving "P0D".
    if (duration.days || !duration.seconds) out += std::to_string(duration.days) + 'D';
    if (duration.seconds) {
        out += 'T';
        // Hours are not folded into days: 90000 seconds prints "PT25H", and 5400 prints "PT1H30M".
        int64_t hours = duration.seconds / 3600, minutes = duration.seconds / 60 % 60, seconds = duration.seconds % 60;
        if (hours) out += std::to_string(hours) + 'H';
        if (minutes) out += std::to_string(minutes) + 'M';
        if (seconds) out += std::to_string(seconds) + 'S';
    }
    return out;
}

int64_t DurationSeconds(const IcalDuration& duration) {
    // Each day counts as exactly 86400 seconds, whatever the zone's clock does.
    int64_t length = duration.days * 86400 + duration.seconds;
    return duration.negative ? -length : length;
}

bool ParseUtcOffset(std::string_view text, int* seconds) {
    int sign = 1;
    size_t at = 0;
    // The sign is optional; with none the offset is positive.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        at = 1;
    }
    int hours = 0, minutes = 0, secs = 0;
    // Accepts HHMM or HHMMSS, with hours up to 23. "-0530" gives -19800.
    if (!ReadDigits(text, at, 2, &hours) || !ReadDigits(text, at + 2, 2, &minutes)) return false;
    at += 4;
    if (at < text.size()) {
        if (!ReadDigits(text, at, 2, &secs)) return false;
        at += 2;
    }
    if (at != text.size() || hours > 23 || minutes > 59 || secs > 59) return false;
    *seconds = sign * (hours * 3600 + minutes * 60 + secs);
    return true;
}

std::string FormatUtcOffset(int seconds) {
    // The sign is always written, and seconds only when nonzero: 19800 gives "+0530" and -3661
    // gives "-010101".
    std::string out(1, seconds < 0 ? '-' : '+');
    int magnitude = seconds < 0 ? -seconds : seconds;
    AppendNumber(out, magnitude / 3600, 2);
    AppendNumber(out, magnitude / 60 % 60, 2);
    if (magnitude % 60) AppendNumber(out, magnitude % 60, 2);
    return out;
}

bool ParseIcalPeriod(std::string_view text, std::string_view valueParameter, std::string_view tzid,
                     IcalPeriod* out) {
    IcalPeriod result;
    // With no slash the whole text is the start and the period has neither end nor duration.
    size_t slash = text.find('/');
    if (!ParseIcalDateTime(text.substr(0, slash), valueParameter, tzid, &result.start)) return false;
    if (slash != std::string_view::npos) {
        std::string_view rest = text.substr(slash + 1);
        IcalDateTime end;
        IcalDuration duration;
        // The end is read with no VALUE parameter but the same TZID. A date-time is tried first,
        // then a duration; if both fail the whole period fails and `out` is untouched.
        if (ParseIcalDateTime(rest, "", tzid, &end)) {
            result.end = end;
        } else if (ParseIcalDuration(rest, &duration)) {
            result.duration = duration;
        } else {
            return false;
        }
    }
    *out = std::move(result);
    return true;
}
