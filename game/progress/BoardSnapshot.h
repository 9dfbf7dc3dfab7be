#pragma once

#include <map>
#include <vector>

// The running round as a save stores it, handed over by the play board as plain values: the
// columns (column number -> brick values, row 0 first; a column the board has no list for has
// no entry), the counts per brick value, the board's descent offset and speed, the big-number
// notices shown (0 none, 1 the 2048 one, 2 the 4096 or 8192 one) and the coins collected on
// the board.
struct BoardSnapshot {
    std::map<int, std::vector<int>> columns;
    std::map<int, int> brickNumDic;
    float downValue = 0.0f;
    float downSpeed = 0.0f;
    int noticeShown = 0;
    int roundCoins = 0;
};
