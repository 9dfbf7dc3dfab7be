/*
 * Checks the string clean-up, list shuffle and network helpers of the game core. The shuffle tests
 * hold it to a stricter rule than a plain random permutation: in a list of two or more, no element
 * may stay at its own index. Most of them pass a locally seeded generator, so a failure repeats
 * with the same seed; the tests of app-wide state set up a TestContext first.
 */
#include "game/core/api_extention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "game/core/utilities.h"
#include "tests/game/core/test_context.h"

namespace {

TEST(APIExtention, CorrectStringRemovesEveryCarriageReturn) {
    // Only the returns go: line feeds stay, and a return in the middle of a word is dropped
    // without splitting it.
    const std::pair<std::string, std::string> cases[] = {
        {"ca-app-pub-1\r\n", "ca-app-pub-1\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\r\r", ""},
        {"no returns", "no returns"},
        {"", ""},
        {"mid\rdle", "middle"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(APIExtention::CorrectString(input), expected);
    }
}

// Two elements have one arrangement that moves both, so the seed must not matter; a shuffle that
// could leave an element in place would fail for some seed.
TEST(APIExtention, ShuffleOfTwoAlwaysSwaps) {
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        engine::Random random(seed);
        std::vector<std::string> list{"a", "b"};
        APIExtention::Shuffle(list, random);
        EXPECT_EQ(list, (std::vector<std::string>{"b", "a"})) << seed;
    }
}

TEST(APIExtention, ShuffleOfNothingOrOneChangesNothing) {
    engine::Random random(3);
    std::vector<int> empty;
    APIExtention::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{42};
    APIExtention::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(APIExtention, ShuffleMovesEveryElementAndKeepsThemAll) {
    for (int n = 2; n <= 9; ++n) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            engine::Random random(seed);
            std::vector<int> list(static_cast<size_t>(n));
            // Each value starts equal to its index, so a value found at its own index has not
            // moved.
            std::iota(list.begin(), list.end(), 0);
            APIExtention::Shuffle(list, random);
            for (int i = 0; i < n; ++i) {
                ASSERT_NE(list[static_cast<size_t>(i)], i) << "n=" << n << " seed=" << seed;
            }
            // Sorting must give back 0 to n-1, which catches an element lost or duplicated by a
            // swap.
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
        }
    }
}

TEST(APIExtention, ShuffleReachesEveryCycleEvenly) {
    // Three elements that must all move have two arrangements; both should be about as common.
    std::map<std::vector<int>, int> seen;
    const int runs = 4000;
    for (int seed = 1; seed <= runs; ++seed) {
        engine::Random random(static_cast<uint64_t>(seed));
        std::vector<int> list{0, 1, 2};
        APIExtention::Shuffle(list, random);
        ++seen[list];
    }
    // The two arrangements are {1, 2, 0} and {2, 0, 1}.
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& [arrangement, count] : seen) {
        // Each count must lie within 400 of 2000.
        EXPECT_NEAR(count, runs / 2, runs / 10);
    }
}

TEST(APIExtention, ShuffleWithoutASourceUsesTheAppsRandom) {
    TestContext app;
    std::vector<int> implicit(8), explicitly(8);
    std::iota(implicit.begin(), implicit.end(), 0);
    std::iota(explicitly.begin(), explicitly.end(), 0);
    // Seeded just before the shuffle, so both generators start from the same state and must make
    // the same draws.
    app.random.Seed(77);
    APIExtention::Shuffle(implicit);
    engine::Random same(77);
    APIExtention::Shuffle(explicitly, same);
    EXPECT_EQ(implicit, explicitly);
}

TEST(Utilities, InternetIsAvailableThroughEitherNetwork) {
    TestContext app;
    using engine::NetworkReachability;
    const std::pair<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
    };
    for (const auto& [reachability, expected] : cases) {
        app.device.SetReachability(reachability);
        EXPECT_EQ(Utilities::IsInternetAvailable(), expected);
    }
}

}  // namespace
