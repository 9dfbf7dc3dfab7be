// The review of a recorded round: played again from its record, shot by shot, in slices or at
// once, it marks exactly the shot where the player plainly went wrong, and it refuses a record
// that cannot be played on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "game/records/ReviewJob.h"
#include "game/round/RoundSetupText.h"
#include "game/round/Search.h"

namespace {

using std::chrono::microseconds;

struct Built {
    records::RoundRecord record;
    int badShot = -1;
    int badColumn = -1;
    int searchColumn = -1;
};

// A round of the normal mode whose shots are the search's own choices at `limits`, except one:
// the first from shot `bad` on where some column is plainly worse (by `plainly` evaluation
// points) goes into the column the search likes least. Recorded as the game records it.
Built RoundWithOneBadShot(const SearchLimits& limits, int shots, int bad, double plainly = 600) {
    const RoundSetup setup = RoundSetup::ForMode(RoundTable{}, 0);
    Built built;
    records::Replay& replay = built.record.replay;
    replay.seed = 41;
    replay.rulesVersion = kRulesVersion;
    replay.setup = SetupText(setup);
    RoundSession session(setup, replay.seed);
    int step = 0;
    for (int shot = 0; shot < shots && !session.Ended(); ++shot) {
        while (!session.WaitsForShot() && !session.Ended()) {
            session.Step({});
            ++step;
        }
        const SearchChoice choice = BestColumn(session, limits);
        int column = choice.column;
        const double spread = choice.values[static_cast<size_t>(choice.column)] -
                              *std::min_element(choice.values.begin(), choice.values.end());
        if (shot >= bad && built.badShot < 0 && spread >= plainly) {
            column = static_cast<int>(std::min_element(choice.values.begin(), choice.values.end()) -
                                      choice.values.begin());
            built.badShot = shot;
            built.badColumn = column;
            built.searchColumn = choice.column;
        }
        replay.events.push_back(
            {.frame = step, .kind = records::ReplayEvent::Kind::Shot, .value = column});
        session.Step({.shot = column});
        ++step;
    }
    replay.frames = step;
    return built;
}

ReviewLimits Limits() {
    ReviewLimits limits;
    limits.search.depth = 2;
    return limits;
}

TEST(ReviewJob, MarksExactlyThePlainlyWorseShot) {
    const ReviewLimits limits = Limits();
    const Built built = RoundWithOneBadShot(limits.search, 40, 9);
    ASSERT_GE(built.badShot, 0);
    for (const microseconds slice : {microseconds{0}, microseconds{1}}) {
        records::ReviewJob job(built.record, limits, microseconds{0});
        ASSERT_TRUE(job.Refusal().empty()) << job.Refusal();
        int slices = 1;
        while (!job.Advance(slice))
            ++slices;
        EXPECT_FALSE(job.CutShort());
        EXPECT_EQ(job.Progress(), 1.0);
        const std::vector<ReviewMark> marks = job.Marks();
        ASSERT_EQ(marks.size(), 1u) << "slice " << slice.count();
        EXPECT_EQ(marks[0].shot, built.badShot);
        EXPECT_EQ(marks[0].played, built.badColumn);
        EXPECT_EQ(marks[0].best, built.searchColumn);
        EXPECT_GE(marks[0].gain, limits.leastGain);
        if (slice.count() > 0) {
            EXPECT_GE(slices, 30) << "a slice weighs about one shot";
        }
    }
}

TEST(ReviewJob, ABudgetStopsItEarlyWithTheMarksSoFar) {
    const ReviewLimits limits = Limits();
    const Built built = RoundWithOneBadShot(limits.search, 40, 9);
    records::ReviewJob job(built.record, limits, microseconds{1});
    EXPECT_TRUE(job.Advance());
    EXPECT_TRUE(job.CutShort());
    EXPECT_TRUE(job.Marks().empty()) << "the bad shot comes after the budget ran out";
}

TEST(ReviewJob, RefusesARoundThatCannotBePlayedAlone) {
    const Built built = RoundWithOneBadShot(Limits().search, 3, 1);
    records::RoundRecord resumed = built.record;
    resumed.replay.playable = false;
    records::RoundRecord older = built.record;
    older.replay.rulesVersion = 0;
    records::RoundRecord broken = built.record;
    broken.replay.setup = "not a setup";
    for (const records::RoundRecord& record : {resumed, older, broken}) {
        records::ReviewJob job(record, Limits(), microseconds{0});
        EXPECT_TRUE(job.Done());
        EXPECT_FALSE(job.Refusal().empty());
        EXPECT_TRUE(job.Marks().empty());
    }
}

}  // namespace
