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

records::Claim ClaimOf(const records::RoundRecord& r) {
    return {r.score, r.replay.frames, r.replay.finalState};
}

ReplayOutcome Play(const records::RoundRecord& r) {
    return Verifier().Replay(r.mode, r.replay.seed, r.replay.events, ClaimOf(r));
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
        }
    }
}

// The golden round's own inputs with one claim changed: each is refused with its own reason.
TEST(SessionVerifier, AClaimTheInputsDoNotPlayToIsRefusedWithItsReason) {
    const auto& golden = board_testing::GoldenRounds().at(0);
    struct Case {
        const char* what;
        void (*change)(records::Claim&);
        const char* reason;
    };
    const Case cases[] = {
        {"a higher score", [](records::Claim& c) { c.score += 2; }, "score_mismatch"},
        {"one step more", [](records::Claim& c) { c.steps += 1; }, "steps_mismatch"},
        {"another final state", [](records::Claim& c) { c.finalState[0] ^= 1; }, "digest_mismatch"},
        {"a tenth of its steps", [](records::Claim& c) { c.steps /= 10; }, "inputs_invalid"},
    };
    for (const Case& c : cases) {
        records::Claim claim = ClaimOf(golden);
        c.change(claim);
        EXPECT_EQ(Verifier().Replay(0, golden.replay.seed, golden.replay.events, claim).refusal,
                  c.reason)
            << c.what;
    }
    EXPECT_EQ(Play(golden).refusal, "");
}

TEST(SessionVerifier, InputsTheGameNeverRecordsAreRefused) {
    const auto& golden = board_testing::GoldenRounds().at(0);
    const auto play = [&](std::vector<ReplayEvent> events, int steps) {
        return Verifier()
            .Replay(0, golden.replay.seed, events, {golden.score, steps, golden.replay.finalState})
            .refusal;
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
    // What the board cannot check: the level mode, and a continue taken (its events mark the
    // answer, not the step the round received it).
    EXPECT_EQ(Verifier().Replay(2, golden.replay.seed, events, ClaimOf(golden)).refusal,
              "unverifiable");
    auto continued = events;
    continued.insert(continued.end() - 1,
                     {continued.back().frame, ReplayEvent::Kind::VideoSuccess, 0, false});
    EXPECT_EQ(play(continued, steps), "unverifiable");
}
}  // namespace
}  // namespace board
