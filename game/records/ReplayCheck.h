#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/records/RoundRecord.h"
#include "game/round/RoundSetup.h"

namespace records {

// The digest a record carries over everything its round was played from (rules version, seed,
// mode, setup, every input) and the round's final state text: a check that replays the inputs
// recomputes it, so an input moved to another column or step fails even where the round would
// end in the same state.
std::string CheckDigest(const Replay& replay, const std::string& finalStateText);

// What a round claims it reached: its score, its length in board steps and the digest of its
// final state.
struct Claim {
    int score = 0;
    int steps = 0;
    std::string finalState;
};

// Why a round's inputs do not play to what it claims.
enum class Refusal {
    None,
    // Not inputs the game records: out of step order, two shots in one step, a shot into no
    // column, one the board would not fire, or one after the round's end.
    InputsInvalid,
    // The inputs do not end the round within its claimed steps.
    NeverEnds,
    // Events alone cannot place a taken continue: they mark the player's answer, and the round
    // receives it once the offer's panel has closed.
    ContinueUnplaced,
    // The round ends at another step, in another state or on another score than claimed.
    StepsDiffer,
    StateDiffers,
    ScoreDiffers,
};

// What playing a round's inputs found.
struct RoundCheck {
    Refusal refusal = Refusal::None;
    // The score the inputs play to, the steps they take and the final state's text.
    int score = 0;
    int steps = 0;
    std::string state;
};

// The one check of a round, for `verify` and the world board alike: plays `events`, the inputs
// as the game records them, on a RoundSession of `setup` from `seed` for at most the claimed
// steps, and compares where the round ends with the claim. With `actions` (what the round
// itself received besides the shots, at the steps it received them), those stand for the
// events' pauses, resumes and continue answers. The continue is offered when the events hold
// the offer's outcome (ads may have withheld it). Safe to call from several threads at once.
RoundCheck CheckRound(std::shared_ptr<const RoundSetup> setup, uint64_t seed,
                      const std::vector<ReplayEvent>& events, const Claim& claim,
                      const std::vector<RoundInputAt>* actions = nullptr);

// What checking a record on the round session alone found.
struct Verdict {
    bool verified = false;
    // The score the inputs play to, and the steps they take.
    int score = 0;
    int steps = 0;
    // Why the record was not verified (empty when it was).
    std::string reason;
};

// Checks the record with CheckRound on its recorded setup and seed, then its inputs digest.
Verdict Verify(const RoundRecord& record);

}  // namespace records
