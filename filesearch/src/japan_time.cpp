#include "japan_time.h"

namespace {
constexpr unsigned long long kTicksPerSecond = 10000000ULL;  // FILETIME counts 100 ns
constexpr unsigned long long kJapanOffset = 9ULL * 60 * 60 * kTicksPerSecond;
}  // namespace

SYSTEMTIME JapanTimeFromUtc(const FILETIME& utc) {
    ULARGE_INTEGER ticks;
    ticks.LowPart = utc.dwLowDateTime;
    ticks.HighPart = utc.dwHighDateTime;
    ticks.QuadPart += kJapanOffset;

    FILETIME shifted;
    shifted.dwLowDateTime = ticks.LowPart;
    shifted.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME local{};
    if (ticks.QuadPart < kJapanOffset || !FileTimeToSystemTime(&shifted, &local)) return SYSTEMTIME{};
    return local;
}
