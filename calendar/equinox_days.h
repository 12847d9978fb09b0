#pragma once
// The days of the spring and autumn equinox in Japan's time, by the standard
// approximation formula used for the calendar:
//   day = int(C + 0.242194 * (year - 1980) - int((year - B) / 4))
// with B 1983 and C 20.8357 (spring) or 23.2588 (autumn) for 1900 to 1979,
// B 1980 and C 20.8431 or 23.2488 for 1980 to 2099, and B 1980 and C 21.8510
// or 24.2488 for 2100 to 2150.
//
// Over those years the leap-day term equals the number of Gregorian leap days
// since 1980, so the days are computed with that count and with C lowered by
// the one day 2100 leaves out (20.8510 and 23.2488 from 2100): the same days
// up to 2150, and later years follow on without a jump. The law itself names
// only the day announced each February for the following year.
// Platform-free.

// The day in March of the spring equinox.
int SpringEquinoxDay(int year);
// The day in September of the autumn equinox.
int AutumnEquinoxDay(int year);
