#pragma once

#include <vector>

namespace rules {

// Directions towards a merge partner: left, right, up (row - 1), down (row + 1).
enum class Direction { Left = 1, Right = 2, Up = 3, Down = 4 };

// What a rule did, in the order it did it. Rows are those of the moment of the event.
struct Event {
    enum class Kind {
        Shot,          // a brick of `value` flies into (column, row)
        NextDrawn,     // the new waiting value is `value`
        ShotPushBack,  // the shot's push-back: the board goes up by `amount` (descent >= 0)
        PushBack,      // the merge just before pushes the board up by `amount` (descent >= 0)
        CoinTaken,     // the shot into `column` collected the board coin
        Removed,       // the brick at (column, row) that slid into its partner is gone
        Merged,        // the survivor at (column, row) became `value`, scoring `points`
        Moved,         // a close-up: the brick at (column, row) slides to that row's cell
        CoinMoved,     // the coin slides to (column, row)
        Stable,        // the board is stable; `value` is its largest value
        SpeedRaised,   // the descent speed rose to `amount`; `skipped` a level
        OverLimit,     // the brick at (column, row) went over the limit and is now -1
        Dropped,       // the brick at (column, row) of `value` drops off after `amount` seconds
        Survives,      // the brick at (column, row) of `value` absorbs `count` partners
        Slides,        // the brick at (column, row) slides towards `direction` into a partner
        Shake,         // the pass started merges
        CoinPlaced,    // a coin shows at (column, row)
        NoticeDue,     // the big-number notice for `value` is due
    };
    Kind kind;
    int column = 0;
    int row = 0;
    int value = 0;
    int points = 0;
    // Survives: the partners the brick absorbs, chain steps included (its value doubles once
    // for each).
    int count = 0;
    float amount = 0.0f;
    Direction direction = Direction::Left;
    bool skipped = false;
};

using Events = std::vector<Event>;

}  // namespace rules
