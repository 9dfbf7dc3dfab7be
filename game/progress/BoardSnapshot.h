#pragma once

#include <map>
#include <vector>

// What a save reads from the play board, as plain values: the columns (column number -> brick
// values, row 0 first; a column the board has no list for has no entry), the counts per brick
// value and the board's descent offset.
struct BoardSnapshot {
    std::map<int, std::vector<int>> columns;
    std::map<int, int> brickNumDic;
    float downValue = 0.0f;
};
