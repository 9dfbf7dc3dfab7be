// The search in pieces: worked in slices as small as one piece, or all at once, it chooses
// exactly what the whole search chooses at the same depth, with the same values; and a budget
// cuts it back to the deepest depth it finished.
#include <gtest/gtest.h>

#include <chrono>

#include "game/round/RoundSession.h"
#include "game/round/Search.h"
#include "game/round/SearchJob.h"

namespace {

using std::chrono::microseconds;

SearchLimits JobLimits(int depth, microseconds budget = microseconds{0}) {
    SearchLimits limits;
    limits.depth = depth;
    limits.budget = budget;
    return limits;
}

// Boards along a round the search plays itself, from its first shot on.
std::vector<RoundSession> BoardsAlongARound(int boards) {
    RoundSession session(RoundSetup::ForMode(RoundTable{}, 1), 7);
    std::vector<RoundSession> kept;
    for (int shot = 0; shot < boards * 4 && session.WaitsForShot(); ++shot) {
        if (shot % 4 == 0)
            kept.push_back(session);
        PlayShot(session, BestColumn(session, JobLimits(1)).column);
    }
    return kept;
}

TEST(SearchJob, ChoosesExactlyAsTheWholeSearch) {
    for (const RoundSession& board : BoardsAlongARound(12)) {
        for (int depth = 1; depth <= 3; ++depth) {
            const SearchChoice whole = BestColumn(board, JobLimits(depth));
            SearchJob sliced(board, JobLimits(depth));
            int slices = 0;
            // The smallest slice: one piece each call.
            while (!sliced.Advance(microseconds{1}))
                ++slices;
            SearchJob atOnce(board, JobLimits(depth));
            EXPECT_TRUE(atOnce.Advance());
            for (const SearchJob* job : {&sliced, &atOnce}) {
                EXPECT_EQ(job->Choice().column, whole.column) << "depth " << depth;
                EXPECT_EQ(job->Choice().depth, depth);
                EXPECT_EQ(job->Choice().values, whole.values) << "depth " << depth;
                EXPECT_FALSE(job->Choice().cutShort);
                EXPECT_EQ(job->Progress(), 1.0);
            }
            if (depth > 1) {
                EXPECT_GT(slices, 5) << "a deeper search is more than one piece per column";
            }
        }
    }
}

TEST(SearchJob, ABudgetKeepsTheDeepestFinishedDepth) {
    const RoundSession board = BoardsAlongARound(3).back();
    SearchJob job(board, JobLimits(3, microseconds{1}));
    ASSERT_FALSE(job.Done());
    EXPECT_LT(job.Progress(), 1.0);
    while (!job.Advance(microseconds{1})) {
    }
    // Depth 1 always finishes; the budget then stops the next depth after its first piece.
    EXPECT_TRUE(job.Choice().cutShort);
    EXPECT_EQ(job.Choice().depth, 1);
    EXPECT_EQ(job.Choice().column, BestColumn(board, JobLimits(1)).column);
}

TEST(SearchJob, NoChoiceWhenTheRoundDoesNotWait) {
    RoundSession session(RoundSetup::ForMode(RoundTable{}, 0), 3);
    session.Step({.shot = 2});  // the shot is under way
    ASSERT_FALSE(session.WaitsForShot());
    SearchJob job(session, JobLimits(2));
    EXPECT_TRUE(job.Done());
    EXPECT_EQ(job.Choice().column, -1);
}

}  // namespace
