#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The round's seed and how far it has gone (waiting bricks drawn, coin-column draws taken,
// simulation steps played), so a resumed round draws on where it stopped and counts its steps
// on from its start.
struct RoundDraws {
    uint64_t seed = 0;
    uint64_t waitingBricks = 0;
    uint64_t coinDraws = 0;
    uint64_t steps = 0;
    bool operator==(const RoundDraws&) const = default;
};

// The running round as a save stores it, handed over by the play board as plain values: the
// columns (column number -> brick values, row 0 first; a column the board has no list for has
// no entry), the counts per brick value, the board's descent offset and speed, the big-number
// notices shown (0 none, 1 the 2048 one, 2 the 4096 or 8192 one), the coins collected on the
// board and the round's draws (none from a board that has no seed).
struct BoardSnapshot {
    std::map<int, std::vector<int>> columns;
    std::map<int, int> brickNumDic;
    float downValue = 0.0f;
    float downSpeed = 0.0f;
    int noticeShown = 0;
    int roundCoins = 0;
    std::optional<RoundDraws> draws;
};

// The round the progress store holds, as the board builds it: its board (no bricks for a fresh
// round), its score and whether its continue was used, and the best score to show beside it.
struct SavedRound {
    // The store holds a round that has bricks, which the board goes on from.
    bool resumed = false;
    BoardSnapshot board;
    int score = 0;
    bool continueUsed = false;
    int bestScore = 0;
};
