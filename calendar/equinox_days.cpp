#include "calendar/equinox_days.h"

namespace {

struct EquinoxConstants {
    int firstYear;        // the constants hold from this year on
    int leapBase;         // B: the leap days are counted from this year
    long long springMillionths, autumnMillionths;  // C, in millionths of a day
};

const EquinoxConstants kConstants[] = {
    {1900, 1983, 20835700, 23258800},
    {1980, 1980, 20843100, 23248800},
    {2100, 1980, 21851000, 24248800},
};

constexpr long long kYearDriftMillionths = 242194;  // 0.242194 of a day a year

const EquinoxConstants& ConstantsOf(int year) {
    const EquinoxConstants* found = &kConstants[0];
    for (const EquinoxConstants& c : kConstants)
        if (year >= c.firstYear) found = &c;
    return *found;
}

// In whole millionths, so that no rounding of binary fractions can move a day;
// C++ division truncates towards zero, as int() of the formula does.
int EquinoxDay(int year, long long constantMillionths, int leapBase) {
    const long long millionths =
        constantMillionths + kYearDriftMillionths * (year - 1980) - 1000000LL * ((year - leapBase) / 4);
    return static_cast<int>(millionths / 1000000);
}

}  // namespace

int SpringEquinoxDay(int year) {
    const EquinoxConstants& c = ConstantsOf(year);
    return EquinoxDay(year, c.springMillionths, c.leapBase);
}

int AutumnEquinoxDay(int year) {
    const EquinoxConstants& c = ConstantsOf(year);
    return EquinoxDay(year, c.autumnMillionths, c.leapBase);
}
