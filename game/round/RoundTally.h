#pragma once

#include <functional>
#include <optional>

#include "game/round/RoundInput.h"

// What the board counts of the running round for its record, and the hooks through which a
// round is recorded and played back. Ticks are the board's frame steps since the round became
// ready for its first shot.
struct RoundTally {
    // Ticks started; -1 until the round is ready (so during tick n it is n + 1).
    int ticks = -1;
    // Ticks spent in a playing state (the round's length of play).
    int playTicks = 0;
    int shots = 0;
    int merges = 0;
    int largest = 0;
    // The clock frame of the last tick, to tell whether the board has ticked this frame.
    long lastTickFrame = -1;
    bool operator==(const RoundTally&) const = default;
};

struct RoundHooks {
    // Before and after each tick of a ready round, with the tick's number.
    std::function<void(int tick)> beforeTick;
    std::function<void(int tick)> afterTick;
    // A shot into `column` was fired at tick `tick`.
    std::function<void(int tick, int column)> shot;
    // The round has become ready for its first shot (its tick 0 comes next).
    std::function<void()> ready;
    // The board received `action` from outside, taking effect before its tick `step`.
    std::function<void(int step, RoundAction action)> action;
    // While a replay plays: whether its round was offered the continue at the bottom line (what
    // the ads allowed then, not now); nullopt otherwise.
    std::function<std::optional<bool>()> recordedOffer;
};
