// Median, least and greatest of a set of timings, the figures the benchmarks print.
#pragma once

#include <algorithm>
#include <vector>

namespace morvik_bench {

struct SampleStats {
    double median = 0;
    double min = 0;
    double max = 0;
};

// The median of an even count is the mean of the two middle samples. Empty input gives zeros.
inline SampleStats Summarize(std::vector<double> samples) {
    SampleStats stats;
    if (samples.empty()) {
        return stats;
    }
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    stats.median =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    stats.min = samples.front();
    stats.max = samples.back();
    return stats;
}

}  // namespace morvik_bench
