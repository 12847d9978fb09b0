#include "calendar/equinox_days.h"

namespace {

struct EquinoxConstants {
    int firstYear;                                 // the constants hold from this year on
    long long springMillionths, autumnMillionths;  // C, in millionths of a day
};

const EquinoxConstants kConstants[] = {
    {1900, 20835700, 23258800},
    {1980, 20843100, 23248800},
    {2100, 20851000, 23248800},
};

constexpr long long kYearDriftMillionths = 242194;  // 0.242194 of a day a year
constexpr long long kDay = 1000000;

long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// Gregorian leap years from year 1 to `year`.
long long LeapYearsUpTo(long long year) { return FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400); }

const EquinoxConstants& ConstantsOf(int year) {
    const EquinoxConstants* found = &kConstants[0];
    for (const EquinoxConstants& c : kConstants)
        if (year >= c.firstYear) found = &c;
    return *found;
}

// In whole millionths, so that no rounding of binary fractions can move a day.
int EquinoxDay(int year, long long constantMillionths) {
    const long long millionths = constantMillionths + kYearDriftMillionths * (year - 1980LL) -
                                 kDay * (LeapYearsUpTo(year) - LeapYearsUpTo(1980));
    return static_cast<int>(FloorDiv(millionths, kDay));
}

}  // namespace

int SpringEquinoxDay(int year) { return EquinoxDay(year, ConstantsOf(year).springMillionths); }

int AutumnEquinoxDay(int year) { return EquinoxDay(year, ConstantsOf(year).autumnMillionths); }
