#pragma once

#include <array>
#include <map>
#include <vector>

// The play board's rules as plain data: five columns of values in, ordered events out. Nothing
// here knows a scene, a tween or a clock; the board adapter plays the events with their
// timings and feeds back the few facts that depend on time (descent, the coin's slide).
namespace rules {

inline constexpr int kColumns = 5;
// Brick values a round counts (its stored counts): 2, 4, ... 8192.
inline constexpr int kCountedValues = 13;

// One brick of a column. Between two merge passes a brick may carry a pending merge: a
// survivor's count (its value is multiplied by 2^count at the next pass) or the mark of a
// brick that slid into its partner (the next pass removes it).
struct Cell {
    // A power of two from 2 up, or -1 for a brick that went over the value limit.
    int value = 0;
    int count = 0;
    bool removing = false;
};

using Column = std::vector<Cell>;

// The board coin: at most one, in the cell under a column's lowest brick.
struct Coin {
    bool shown = false;
    int column = 0;
    int row = 0;
    // Its slide after a close-up is still running (set when one starts; the adapter clears it
    // when the slide ends). A sliding coin is not moved again.
    bool sliding = false;
};

// One row of the next-value table: a brick value and its weight.
struct NextValueRow {
    int value = 0;
    int weight = 0;
};

// What the scene and the progress store set once for a round.
struct Config {
    // The value limit, and the score of a merge that goes over it.
    int maxValue = 8192;
    int maxValueScore = 10000;
    // Descent units a shot pushes back, and per doubling of a merge's result.
    float hitValue = 12.0f;
    float combineValue = 0.0f;
    std::vector<NextValueRow> nextValues;
    // Merges needed before a board coin may appear.
    int coinAfterMerges = 15;
    // Speed levels exist only in the hard mode; baseSpeed is the mode's descent speed.
    bool speedLevels = false;
    float baseSpeed = 2.4f;
};

// The running round.
struct Round {
    std::array<Column, kColumns> columns;
    // The waiting value, shot by the next Shoot.
    int next = 0;
    int score = 0;
    // Brick value (2 ... 8192) -> count, carried for the stored snapshot; play never changes it.
    std::map<int, int> counts;
    Coin coin;
    // Coins collected on the board in this round.
    int roundCoins = 0;
    // Descent of the board in units (never below 0 after a push-back), and its speed.
    float descent = 0.0f;
    float speed = 2.4f;
    // A shot was fired and its push-back is still to come (the next pass applies it).
    bool hit = false;
    // Column of the last shot; -1 before any.
    int lastColumn = -1;
    int mergesSinceCoin = 0;
    int mergesSinceShot = 0;
    // The largest value of the last stable board.
    int largest = 0;
    // Big-number notices shown this round: 0 none, 1 the 2048 one, 2 the 4096 or 8192 one.
    int noticeShown = 0;
    bool continueUsed = false;
    // Until the tutorial is complete every waiting value is a 2.
    bool tutorialComplete = true;
};

}  // namespace rules
