#pragma once

#include <cstdint>

namespace crosscheck {

// One bot-played round: its mode (0 normal, 1 hard), the round's seed and the bot's.
struct RoundPlan {
    int mode = 0;
    uint64_t roundSeed = 0;
    uint64_t botSeed = 0;
};

struct RoundOutcome {
    int score = 0;
    int shots = 0;
    long steps = 0;
    // Every value the round computed, step by step: its events, the descent and the board's
    // position, floats bit for bit.
    uint64_t digest = 0;
};

// Plays the round on the rules alone, from its first shot to the bottom line (or a step limit).
RoundOutcome PlayBotRound(const RoundPlan& plan);

}  // namespace crosscheck
