#include "server/SessionVerifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/recorded_rounds.h"
#include "tests/server/golden_rounds.h"

namespace board {
namespace {

using records::ReplayEvent;

const SessionVerifier& Verifier() {
    static const std::unique_ptr<SessionVerifier> verifier = [] {
        std::string error;
        auto v = SessionVerifier::Create(TUMBLORAX_BUILD_ASSETS, error);
        EXPECT_NE(v, nullptr) << error;
        return v;
    }();
    return *verifier;
}

ReplayOutcome Play(const records::RoundRecord& r) {
    return Verifier().Replay(r.mode, r.replay.seed, r.replay.events, r.replay.frames);
}

// Twenty rounds of each endless mode as the game recorded them (notices closed, the continue
// offered and declined): each replays to its recorded score, length and final state.
TEST(SessionVerifier, RoundsThePlayedGameRecordedReachTheirRecordedEnd) {
    for (const int mode : {0, 1}) {
        std::string error;
        const auto rounds = tumblorax::RecordedRounds(TUMBLORAX_BUILD_ASSETS, 11, 21, error, mode);
        ASSERT_GE(rounds.size(), 20u) << error;
        for (const auto& r : rounds) {
            const ReplayOutcome out = Play(r);
            EXPECT_EQ(out.refusal, "") << "round " << r.id;
            EXPECT_EQ(out.score, r.score) << "round " << r.id;
            EXPECT_EQ(out.steps, r.replay.frames) << "round " << r.id;
            EXPECT_EQ(out.digest, r.replay.finalState) << "round " << r.id;
        }
    }
}

TEST(SessionVerifier, InputsTheGameNeverRecordsAreRefused) {
    const auto& golden = board_testing::GoldenRounds().at(0);
    const auto play = [&](std::vector<ReplayEvent> events, int steps) {
        return Verifier().Replay(0, golden.replay.seed, events, steps).refusal;
    };
    const auto& events = golden.replay.events;
    const int steps = golden.replay.frames;
    auto twice = events;
    twice.insert(twice.begin() + 5, twice[5]);  // two shots in one step
    auto early = events;
    early[3].frame = early[2].frame;  // a shot while the last one's bricks still move
    auto unordered = events;
    std::swap(unordered[7], unordered[8]);
    auto column = events;
    column[4].value = 5;
    EXPECT_EQ(play(twice, steps), "inputs_invalid");
    EXPECT_EQ(play(early, steps), "inputs_invalid");
    EXPECT_EQ(play(unordered, steps), "inputs_invalid");
    EXPECT_EQ(play(column, steps), "inputs_invalid");
    EXPECT_EQ(play({}, 100), "inputs_invalid");
    EXPECT_EQ(Verifier().Replay(2, golden.replay.seed, events, steps).refusal, "unverifiable");
}
}  // namespace
}  // namespace board
