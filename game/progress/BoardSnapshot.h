#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The round's seed and how far its draws have gone (waiting bricks drawn, coin-column draws
// taken), so a resumed round draws on where it stopped.
struct RoundDraws {
    uint64_t seed = 0;
    uint64_t waitingBricks = 0;
    uint64_t coinDraws = 0;
    bool operator==(const RoundDraws&) const = default;
};

// What a save reads from the play board, as plain values: the columns (column number -> brick
// values, row 0 first; a column the board has no list for has no entry), the counts per brick
// value, the board's descent offset and the round's draws (none from a board that has no seed).
struct BoardSnapshot {
    std::map<int, std::vector<int>> columns;
    std::map<int, int> brickNumDic;
    float downValue = 0.0f;
    std::optional<RoundDraws> draws;
};
