/*
 * Sorts a copy of the samples and reads median and 95th percentile by index; empty input gives
 * count 0 and both values 0.
 */
#pragma once
#include <algorithm>
#include <vector>

struct Summary {
    double median = 0;
    double p95 = 0;
    size_t count = 0;
};

inline Summary Summarise(std::vector<double> samples) {
    Summary s;
    s.count = samples.size();
    if (samples.empty()) return s;
    std::sort(samples.begin(), samples.end());
    s.median = samples[samples.size() / 2];
    s.p95 = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
    return s;
}
