#pragma once

#include <string>

#include "game/records/RoundRecord.h"

namespace records {

// The digest a record carries over everything its round was played from (rules version, seed,
// mode, setup, every input) and the round's final state text: a check that replays the inputs
// recomputes it, so an input moved to another column or step fails even where the round would
// end in the same state.
std::string CheckDigest(const Replay& replay, const std::string& finalStateText);

// What checking a record on the round session alone found.
struct Verdict {
    bool verified = false;
    // The score the inputs play to, and the steps they take.
    int score = 0;
    int steps = 0;
    // Why the record was not verified (empty when it was).
    std::string reason;
};

// Plays the record's inputs on a RoundSession of its recorded setup and seed, and compares the
// round it plays with the final state, the digest and the score the record claims.
Verdict Verify(const RoundRecord& record);

}  // namespace records
