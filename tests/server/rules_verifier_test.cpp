/*
 * Replays recorded golden rounds through one shared RulesVerifier and expects no refusal and the
 * recorded score, step count and final-state digest.
 */
#include "server/RulesVerifier.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/server/golden_rounds.h"

namespace board {
namespace {

using records::ReplayEvent;

const RulesVerifier& Verifier() {
    // Built on the first call and reused by later ones.
    static const std::unique_ptr<RulesVerifier> verifier = [] {
        std::string error;
        auto v = RulesVerifier::Create(TUMBLORAX_BUILD_ASSETS, error);
        EXPECT_NE(v, nullptr) << error;
        return v;
    }();
    return *verifier;
}

ReplayOutcome Play(const records::RoundRecord& r) {
    // Only the recorded length is passed in; the recorded score and digest stay with the caller to
    // compare.
    return Verifier().Replay(r.mode, r.replay.seed, r.replay.events, r.replay.frames);
}

TEST(RulesVerifier, RoundsThePlayedGameRecordedReachTheirRecordedEnd) {
    const auto& rounds = board_testing::GoldenRounds();
    // An empty list would otherwise pass without checking anything.
    ASSERT_GE(rounds.size(), 3u);
    for (const auto& r : rounds) {
        const ReplayOutcome out = Play(r);
        EXPECT_EQ(out.refusal, "") << "round " << r.id;
        EXPECT_EQ(out.score, r.score) << "round " << r.id;
        EXPECT_EQ(out.steps, r.replay.frames) << "round " << r.id;
        EXPECT_EQ(out.digest, r.replay.finalState) << "round " << r.id;
    }
}
}  // namespace
}  // namespace board
