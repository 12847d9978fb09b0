#pragma once
// The clock and the summary every benchmark uses: seconds from the
// performance counter, and the median of a run's rounds (the upper middle
// value when the count is even).
#include <windows.h>

#include <algorithm>
#include <vector>

inline double BenchSecondsNow() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double BenchMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
