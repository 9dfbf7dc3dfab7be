/*
 * Sorts a copy of the sample and interpolates between neighbouring ranks.
 */
#include "app/distribution.h"

#include <algorithm>
#include <cmath>

namespace tumblorax {

double Percentile(std::vector<double> sample, double fraction) {
    if (sample.empty())
        return 0;
    std::sort(sample.begin(), sample.end());
    // Ranks run from 0 to size - 1: for 10, 20, 30, 40 at 0.5 the rank is 1.5, which gives 25.
    const double rank = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sample.size() - 1);
    const auto below = static_cast<size_t>(std::floor(rank));
    // The top rank has no next element, so it is paired with itself.
    const size_t above = std::min(below + 1, sample.size() - 1);
    return sample[below] + (rank - static_cast<double>(below)) * (sample[above] - sample[below]);
}

Spread SpreadOf(const std::vector<double>& sample) {
    return {Percentile(sample, 0.1), Percentile(sample, 0.5), Percentile(sample, 0.9)};
}

}  // namespace tumblorax
