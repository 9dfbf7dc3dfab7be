// The look-ahead search over the round session: what it chooses on small built boards, that it
// knows no more of the coming draws than a player, that its choices repeat exactly, and how a
// budget cuts it back to a shallower depth.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/round/RoundSession.h"
#include "game/round/Search.h"

namespace {

RoundSetup NormalSetup() {
    RoundTable table;
    return RoundSetup::ForMode(table, 0);
}

// A round of `seed` whose shots are (value, column) pairs, each value put in place of the draw.
RoundSession Built(uint64_t seed, const std::vector<std::pair<int, int>>& shots) {
    RoundSession session(NormalSetup(), seed);
    for (const auto& [value, column] : shots) {
        session.AssumeNext(value);
        PlayShot(session, column);
    }
    return session;
}

SearchLimits Depth(int depth) {
    SearchLimits limits;
    limits.depth = depth;
    return limits;
}

struct PlainChoice {
    const char* name;
    std::vector<std::pair<int, int>> shots;
    int waiting;
    int best;
};

class SearchChooses : public testing::TestWithParam<PlainChoice> {};

// Boards where one column is plainly right: every depth must see it.
TEST_P(SearchChooses, ThePlainlyBestColumn) {
    const PlainChoice& c = GetParam();
    RoundSession session = Built(11, c.shots);
    session.AssumeNext(c.waiting);
    ASSERT_TRUE(session.WaitsForShot());
    for (int depth = 1; depth <= 2; ++depth) {
        const SearchChoice choice = BestColumn(session, Depth(depth));
        EXPECT_EQ(choice.column, c.best) << "depth " << depth;
        EXPECT_EQ(choice.depth, depth);
        EXPECT_FALSE(choice.cutShort);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SearchChooses,
    testing::Values(
        // The waiting 64 merges only under the 64; anywhere else it walls in a small brick or
        // stands alone.
        PlainChoice{"TheMatchingBrick", {{64, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}}, 64, 0},
        // A 32 under the 16 of column 3 would join the 16 into a 64 chain with the 32 beside it.
        PlainChoice{"TheChain", {{32, 2}, {16, 3}, {2, 0}, {8, 1}, {4, 4}}, 16, 3}),
    [](const testing::TestParamInfo<PlainChoice>& param) { return std::string(param.param.name); });

TEST(Search, KnowsNoMoreOfTheComingDrawsThanThePlayer) {
    // The same board and waiting value in rounds of different seeds: their streams would draw
    // different values next, but the search averages every draw over the table.
    const std::vector<std::pair<int, int>> shots = {{4, 0}, {8, 1}, {2, 2}, {16, 3}};
    RoundSession first = Built(1, shots);
    RoundSession second = Built(2, shots);
    first.AssumeNext(4);
    second.AssumeNext(4);
    ASSERT_EQ(first.StateText(), second.StateText());
    const SearchChoice a = BestColumn(first, Depth(2));
    const SearchChoice b = BestColumn(second, Depth(2));
    EXPECT_EQ(a.column, b.column);
    EXPECT_EQ(a.values, b.values);
}

TEST(Search, RepeatsItsChoicesExactly) {
    // Two rounds of one seed played by the search, and each decision asked twice on the way:
    // the same columns, the same values, the same rounds.
    RoundSession one(NormalSetup(), 21);
    RoundSession two(NormalSetup(), 21);
    for (int shot = 0; shot < 60 && !one.Ended() && !one.OfferOpen(); ++shot) {
        const SearchChoice a = BestColumn(one, Depth(2));
        const SearchChoice again = BestColumn(one, Depth(2));
        const SearchChoice b = BestColumn(two, Depth(2));
        ASSERT_EQ(a.column, again.column) << "shot " << shot;
        ASSERT_EQ(a.values, again.values) << "shot " << shot;
        ASSERT_EQ(a.values, b.values) << "shot " << shot;
        ASSERT_GE(a.column, 0);
        PlayShot(one, a.column);
        PlayShot(two, b.column);
        ASSERT_EQ(one.StateText(), two.StateText()) << "shot " << shot;
    }
    EXPECT_GT(one.Tally().shots, 0);
}

TEST(Search, ABudgetCutsADeepSearchBackToTheDeepestFinishedDepth) {
    RoundSession session = Built(5, {{8, 0}, {4, 1}, {2, 3}});
    SearchLimits tight = Depth(3);
    tight.budget = std::chrono::microseconds(1);
    const SearchChoice cut = BestColumn(session, tight);
    const SearchChoice shallow = BestColumn(session, Depth(1));
    EXPECT_TRUE(cut.cutShort);
    EXPECT_EQ(cut.depth, 1);
    EXPECT_EQ(cut.column, shallow.column);
    EXPECT_EQ(cut.values, shallow.values);
    // A budget it fits in changes nothing.
    SearchLimits ample = Depth(2);
    ample.budget = std::chrono::seconds(60);
    const SearchChoice full = BestColumn(session, ample);
    EXPECT_FALSE(full.cutShort);
    EXPECT_EQ(full.values, BestColumn(session, Depth(2)).values);
}

TEST(Search, ChoosesNothingWhereTheRoundDoesNotWait) {
    RoundSession session(NormalSetup(), 3);
    session.Step({.shot = 1});
    ASSERT_FALSE(session.WaitsForShot());
    EXPECT_EQ(BestColumn(session, Depth(2)).column, -1);
    session.Apply(RoundAction::End);
    EXPECT_EQ(BestColumn(session, Depth(2)).column, -1);
}

TEST(Search, ARoundAtTheBottomLineIsWorthLessThanAnyLiveBoard) {
    RoundSession live = Built(8, {{2, 0}});
    RoundSession lost = live;
    lost.Step({.action = RoundAction::End});
    ASSERT_TRUE(lost.Ended());
    const SearchWeights weights;
    EXPECT_LT(Evaluate(lost, weights), Evaluate(live, weights) - weights.loss / 2);
}

}  // namespace
