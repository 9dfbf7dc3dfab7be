#pragma once

#include <vector>

#include "game/round/BoardSnapshot.h"
#include "game/round/Events.h"
#include "game/round/RoundTally.h"

// How a round ended, as the store, the flow and the records take it: the score, the coins
// collected on the board and the round's counts.
struct RoundResult {
    int score = 0;
    int coins = 0;
    RoundTally tally;
    bool operator==(const RoundResult&) const = default;
};

// A shot has resolved and the board waits for input again: the round as a save stores it,
// with its score and whether its continue was used, taken at one moment.
struct ShotResolution {
    BoardSnapshot snapshot;
    int score = 0;
    bool continueUsed = false;
};

// What one step of a round did, in order: the rules' own events and the round's.
struct RoundEvent {
    enum class Kind {
        Rule,               // `rule` is one of the rules' events
        ShotFired,          // a brick of `value` was fired into `column`
        ShotResolved,       // `resolution` holds the round as it now stands
        BottomLineReached,  // the board reached the bottom line; `offered` the continue
        NoticeDue,          // the big-number notice for `value` is due (the round waits)
        RoundEnded,         // `result` holds the finished round
    };
    Kind kind = Kind::Rule;
    rules::Event rule{rules::Event::Kind::Stable};
    int column = 0;
    int value = 0;
    bool offered = false;
    ShotResolution resolution;
    RoundResult result;
};

using RoundEvents = std::vector<RoundEvent>;
