#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/records/ReplayCheck.h"
#include "game/records/RoundRecord.h"

namespace board {

// What replaying a submitted round found: `refusal` is the reason the board gives for not
// ranking it (empty when its inputs play to exactly what it claims), with the score and length
// in board steps the inputs played to.
struct ReplayOutcome {
    std::string refusal;
    int score = 0;
    int steps = 0;
};

// Plays a submitted round again from its seed and inputs. The board service ranks a round only
// on what this reaches, never on what the client claims.
class RoundVerifier {
  public:
    virtual ~RoundVerifier() = default;
    // The modes whose rounds can be checked.
    virtual bool KnowsMode(int mode) const = 0;
    // With `actions` (the player's pauses, resumes, continue answers, closed notices and end at
    // the steps the round received them), those stand for the events' own marks, so a taken
    // continue is placed exactly; without, a round that took the continue cannot be checked.
    // Safe to call from several threads at once.
    virtual ReplayOutcome Replay(
        int mode, uint64_t seed, const std::vector<records::ReplayEvent>& events,
        const records::Claim& claim,
        const std::vector<records::RoundInputAt>* actions = nullptr) const = 0;
};

}  // namespace board
