#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/round/RoundInput.h"

namespace records {

// One input the board received during a round, at the fixed-step frame index (board ticks since
// the round started) at whose tick it takes effect. Only what the board and the flow decided is
// kept, never pointer positions, so a replay does not depend on the window size.
struct ReplayEvent {
    enum class Kind {
        Shot,              // value: the column the waiting brick was shot into
        Pause,             // the round was paused (pause panel, focus lost, app paused)
        Resume,            // the round went on after a pause or a notice
        ContinueAccepted,  // the continue offer was taken
        ContinueDeclined,  // the continue offer was declined or timed out
        VideoSuccess,      // a rewarded video for the continue was watched to the end
        VideoFailure,      // the rewarded video failed or was skipped
        End,               // the round ended here (game over, restart or home)
    };
    int frame = 0;
    Kind kind = Kind::Shot;
    int value = 0;
    // It came after the board's tick of `frame` in that frame (else before it).
    bool late = false;

    bool operator==(const ReplayEvent&) const = default;
};

// An input the round itself received from outside its tick (a pause, a resume, the notice
// closed, the continue taken or declined, the round left), before its step `step`.
struct RoundInputAt {
    int step = 0;
    RoundAction action = RoundAction::None;

    bool operator==(const RoundInputAt&) const = default;
};

// Everything needed to play a round again and to check the result: the round's seed and
// setting, its inputs in order, and the final state it reached.
struct Replay {
    // The round's own seed: every draw of its rules comes from the streams derived from it.
    uint64_t seed = 0;
    int mode = 0;
    // The level of the level mode (mode 2); 0 otherwise.
    int level = 0;
    std::vector<ReplayEvent> events;
    // Board ticks from the round's start to its end.
    int frames = 0;
    // A digest of the round's final state (columns, score, counts, descent); the replay must
    // reach the same one.
    std::string finalState;
    // False for a round whose start is not reproducible (it was resumed from a stored board,
    // or recorded before rounds had seeds of their own); such a record is ranked but cannot be
    // watched.
    bool playable = true;
    // Why a record cannot be watched, when known (records written before it was kept say
    // nothing).
    enum class Unwatchable { Unknown, Resumed, Tutorial, TooLong, OlderVersion };
    Unwatchable why = Unwatchable::Unknown;
    // The version of the rules and timings the round was played under (0: recorded before a
    // round could be checked on its own), whether it was the tutorial round, its setup
    // (SetupText), the inputs its round received besides the shots, and a digest of all of it
    // with the final state, which a check recomputes.
    int rulesVersion = 0;
    bool tutorial = false;
    std::string setup;
    std::vector<RoundInputAt> inputs;
    std::string check;

    bool operator==(const Replay&) const = default;
};

// One finished round: ended by game over, or dropped by restart or return home.
struct RoundRecord {
    // Unique within the book, increasing with every round added.
    int id = 0;
    int mode = 0;
    int score = 0;
    // The largest brick of the round.
    int largest = 0;
    int shots = 0;
    int merges = 0;
    // Coins collected on the board.
    int coins = 0;
    // Length of the round in seconds of play.
    int seconds = 0;
    // When the round ended, seconds since 1970-01-01 UTC.
    int64_t date = 0;
    Replay replay;

    bool operator==(const RoundRecord&) const = default;
};

}  // namespace records
