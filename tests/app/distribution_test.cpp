/*
 * Feeds small hand-worked samples to Percentile and SpreadOf and compares the figures. The cases
 * cover empty, single-value, unsorted and even-sized samples and fractions beyond either end.
 */
#include <gtest/gtest.h>

#include "app/distribution.h"

namespace tumblorax {
namespace {

TEST(Distribution, PercentilesInterpolateBetweenRanks) {
    struct Case {
        std::vector<double> sample;
        double fraction;
        double expected;
    };
    const std::vector<Case> cases = {
        {{}, 0.5, 0},
        {{7}, 0.1, 7},
        {{7}, 0.9, 7},
        {{3, 1, 2}, 0.5, 2},       // unsorted input
        {{1, 2, 3, 4}, 0.5, 2.5},  // even count: between the middle two
        {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.1, 10},
        {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 0.9, 90},
        {{0, 100}, 0.1, 10},
        {{5, 6}, 1.5, 6},  // fractions outside 0-1 are clamped
        {{5, 6}, -1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Percentile(c.sample, c.fraction), c.expected)
            << c.sample.size() << " values at " << c.fraction;
    }
}

TEST(Distribution, SpreadOrdersItsFigures) {
    // Sorted, the sample is 1, 3, 5, 7, 9. The 0.1 rank is 0.1 * 4 = 0.4, giving 1 + 0.4 * 2 =
    // 1.8; the 0.9 rank is 3.6, giving 7 + 0.6 * 2 = 8.2.
    const Spread s = SpreadOf({9, 1, 5, 3, 7});
    EXPECT_DOUBLE_EQ(s.median, 5);
    EXPECT_DOUBLE_EQ(s.p10, 1.8);
    EXPECT_DOUBLE_EQ(s.p90, 8.2);
}

}  // namespace
}  // namespace tumblorax
