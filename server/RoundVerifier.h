#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/records/RoundRecord.h"

namespace board {

// What a replayed round reached: its score, its length in board steps and the digest of its
// final state. `refusal` names why the inputs could not be played (empty when they were).
struct ReplayOutcome {
    std::string refusal;
    int score = 0;
    int steps = 0;
    std::string digest;
};

// Plays a submitted round again from its seed and inputs. The board service ranks a round only
// on what this reaches, never on what the client claims.
class RoundVerifier {
  public:
    virtual ~RoundVerifier() = default;
    // The modes whose rounds can be checked.
    virtual bool KnowsMode(int mode) const = 0;
    // Safe to call from several threads at once.
    virtual ReplayOutcome Replay(int mode, uint64_t seed,
                                 const std::vector<records::ReplayEvent>& events,
                                 int steps) const = 0;
};

}  // namespace board
