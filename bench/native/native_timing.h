#pragma once
// The clock and median of the native benchmarks: seconds from the monotonic
// clock, and the median of a run's rounds (the upper middle value when the
// count is even).
#include <time.h>

#include <algorithm>
#include <vector>

inline double BenchSecondsNow() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double BenchMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
