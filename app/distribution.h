#pragma once

#include <vector>

namespace tumblorax {

// The median and the 10th and 90th percentiles of a sample, linearly interpolated between the
// two nearest ranks (all zero for an empty sample).
struct Spread {
    double p10 = 0;
    double median = 0;
    double p90 = 0;
};

// The value below which `fraction` (0-1) of the sample lies, interpolated between ranks.
double Percentile(std::vector<double> sample, double fraction);
Spread SpreadOf(const std::vector<double>& sample);

}  // namespace tumblorax
