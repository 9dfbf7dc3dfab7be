#pragma once

#include <cstdint>

#include "game/round/RoundSetup.h"

namespace crosscheck {

// One bot-played round: its mode (0 normal, 1 hard), whether it opens with the tutorial shot,
// the round's seed and the bot's.
struct RoundPlan {
    int mode = 0;
    bool tutorial = false;
    uint64_t roundSeed = 0;
    uint64_t botSeed = 0;
};

struct RoundOutcome {
    int score = 0;
    int shots = 0;
    long steps = 0;
    // Every value the round computed, step by step: its events, the descent and the board's
    // position (floats bit for bit), its result and its final state.
    uint64_t digest = 0;
};

// Plays the round on the round session alone, under the table's timings, from its first shot to
// its end (the one continue taken, every notice closed at once), or up to a step limit.
RoundOutcome PlayBotRound(const RoundTable& table, const RoundPlan& plan);

}  // namespace crosscheck
