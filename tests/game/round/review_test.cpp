// The review of a round: the search weighs each shot played against its own choice and marks
// the few where its column was clearly better.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/round/Review.h"

namespace {

RoundSetup ReviewSetup() {
    RoundTable table;
    return RoundSetup::ForMode(table, 0);
}

// A round whose shots are (waiting value, column) pairs, each shot handed to `review` first.
void PlayReviewed(RoundReview& review, const std::vector<std::pair<int, int>>& shots) {
    RoundSession session(ReviewSetup(), 17);
    for (size_t shot = 0; shot < shots.size(); ++shot) {
        session.AssumeNext(shots[shot].first);
        review.Consider(session, static_cast<int>(shot), shots[shot].second);
        PlayShot(session, shots[shot].second);
    }
}

// Five bricks into five columns, then a 64 that only the 64 of column 0 takes.
const std::vector<std::pair<int, int>> kOpening = {{64, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}};

TEST(RoundReview, MarksThePlainlyWorseShotAndNoOther) {
    std::vector<std::pair<int, int>> shots = kOpening;
    shots.push_back({64, 4});  // under the 16 instead of onto the 64
    RoundReview review({});
    PlayReviewed(review, shots);
    const std::vector<ReviewMark> marks = review.Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].shot, 5);
    EXPECT_EQ(marks[0].played, 4);
    EXPECT_EQ(marks[0].best, 0);
    EXPECT_GE(marks[0].gain, ReviewLimits{}.leastGain);
}

TEST(RoundReview, TheRightShotIsNotMarked) {
    std::vector<std::pair<int, int>> shots = kOpening;
    shots.push_back({64, 0});
    RoundReview review({});
    PlayReviewed(review, shots);
    EXPECT_TRUE(review.Marks().empty());
}

TEST(RoundReview, KeepsTheLargestGainsInTheRoundsOrder) {
    // The same blunder three times over on rounds of their own; two marks kept.
    ReviewLimits limits;
    limits.most = 2;
    RoundReview review(limits);
    RoundSession session(ReviewSetup(), 17);
    for (const auto& [value, column] : kOpening) {
        session.AssumeNext(value);
        PlayShot(session, column);
    }
    session.AssumeNext(64);
    // Column 4 walls the 64 in under the 16; column 1 under the 2 walls it in as well.
    review.Consider(session, 9, 4);
    review.Consider(session, 3, 1);
    review.Consider(session, 7, 0);  // the best column: no mark
    const std::vector<ReviewMark> marks = review.Marks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].shot, 3);
    EXPECT_EQ(marks[1].shot, 9);
}

}  // namespace
