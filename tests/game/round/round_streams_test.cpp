// The round's draw streams: each draw depends only on the seed, the stream and its number.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "game/round/RoundSeeds.h"
#include "game/round/RoundStreams.h"

namespace {

std::vector<int> WaitingDraws(rules::RoundStreams& streams, int count, int range) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(streams.NextWaiting().Range(0, range));
    return values;
}

// The waiting bricks of a round do not move when the coin draws more or less often, when a
// brick takes no draw (the tutorial's), or when the round is resumed from its counts.
TEST(RoundStreams, WaitingBrickKDependsOnlyOnSeedAndK) {
    rules::RoundStreams plain(42);
    const std::vector<int> expected = WaitingDraws(plain, 40, 1000);

    rules::RoundStreams busy(42);
    std::vector<int> interleaved;
    for (int k = 0; k < 40; ++k) {
        for (int c = 0; c < k % 4; ++c)
            busy.CoinColumns().Range(0, 5);
        if (k == 0) {
            busy.NextWaiting();  // a tutorial brick: its number passes without a draw
            interleaved.push_back(expected[0]);
            continue;
        }
        interleaved.push_back(busy.NextWaiting().Range(0, 1000));
    }
    EXPECT_EQ(interleaved, expected);

    rules::RoundStreams first(42);
    WaitingDraws(first, 17, 1000);
    first.CoinColumns().Range(0, 5);
    rules::RoundStreams resumed(42);
    resumed.Restore(first.Counts());
    EXPECT_EQ(resumed.Counts(), first.Counts());
    EXPECT_EQ(WaitingDraws(resumed, 23, 1000),
              std::vector<int>(expected.begin() + 17, expected.end()));
    EXPECT_EQ(resumed.CoinColumns().Range(0, 1 << 30), first.CoinColumns().Range(0, 1 << 30));
}

TEST(RoundStreams, SeedsAndStreamsAreIndependent) {
    rules::RoundStreams a(1), b(2), c(1);
    const std::vector<int> fromA = WaitingDraws(a, 32, 1 << 30);
    EXPECT_NE(fromA, WaitingDraws(b, 32, 1 << 30));
    std::vector<int> coins;
    for (int i = 0; i < 32; ++i)
        coins.push_back(c.CoinColumns().Range(0, 1 << 30));
    EXPECT_NE(fromA, coins);
    EXPECT_EQ(rules::RoundStreams(1).CosmeticSeed(9), rules::RoundStreams(1).CosmeticSeed(9));
    EXPECT_NE(rules::RoundStreams(1).CosmeticSeed(9), rules::RoundStreams(1).CosmeticSeed(10));
    EXPECT_NE(rules::RoundStreams(1).CosmeticSeed(9), rules::RoundStreams(2).CosmeticSeed(9));
}

// Every value of a range comes up about equally often, as the weighted next-value table and
// the coin's column need; an empty range gives its lower end.
TEST(RoundStreams, DrawsAreUniformOverTheirRange) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 5}, Case{0, 100}, Case{-3, 4}}) {
        rules::StreamDraws draws(7, 1);
        const int width = c.max - c.min;
        const int perValue = 4000;
        std::vector<int> seen(static_cast<size_t>(width));
        for (int i = 0; i < width * perValue; ++i) {
            const int value = draws.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++seen[static_cast<size_t>(value - c.min)];
        }
        for (const int count : seen)
            EXPECT_NEAR(count, perValue, perValue * 0.1) << c.min << ".." << c.max;
    }
    rules::StreamDraws draws(7, 1);
    EXPECT_EQ(draws.Range(3, 3), 3);
    EXPECT_EQ(draws.Range(3, 1), 3);
}

TEST(RoundSeeds, RunSeedDecidesEveryRoundSeed) {
    rules::RoundSeeds a(5), b(5), other(6);
    std::set<uint64_t> seen;
    for (int round = 0; round < 200; ++round) {
        const uint64_t seed = a.NextRoundSeed();
        EXPECT_EQ(seed, b.NextRoundSeed());
        EXPECT_NE(seed, other.NextRoundSeed());
        EXPECT_LE(seed, rules::kRoundSeedMask);
        seen.insert(seed);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(a.Rounds(), 200u);
}

}  // namespace
