#pragma once
// The plain references the format benchmarks compare with: the same bytes
// split into lines and joined again, and the median time of a piece of work.
#include <string>
#include <string_view>
#include <vector>

#include "native_timing.h"

inline std::vector<std::string> SplitLines(std::string_view data) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < data.size()) {
        size_t end = data.find('\n', at);
        if (end == std::string_view::npos) end = data.size();
        size_t stop = end > at && data[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(data.substr(at, stop - at));
        at = end + 1;
    }
    return lines;
}

// The lines joined again, each ended with CR LF.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

template <class Work>
double MedianTime(int rounds, Work work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        double start = BenchSecondsNow();
        work();
        times.push_back(BenchSecondsNow() - start);
    }
    return BenchMedian(times);
}
