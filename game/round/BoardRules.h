#pragma once

#include "game/round/Events.h"
#include "game/round/Random.h"
#include "game/round/Round.h"

namespace rules {

// How a merge pass ended, and so what the caller does next.
enum class PassEnd {
    // Merges or removals started: play their slides, then run the next pass.
    Slides,
    // A brick went over the limit and every numbered brick dropped off: play the clear, then
    // run the next pass.
    BonusClear,
    // Nothing merges. The caller runs its bottom-line test and, when the round goes on,
    // FinishStable.
    Stable,
    // A big-number notice is due while merges are pending; they settle in the pass after the
    // next shot.
    Paused,
};

// The value for a new waiting brick: 2 during the tutorial, else a weighted draw from the
// rows within the value limit (0 for an empty or all-zero table).
int NextValue(const Round& round, const Config& config, Random& random);

// Fires the waiting value into `column` (0-4; false and nothing happens otherwise): draws the
// next waiting value, appends the brick under the column's lowest one and arms the push-back.
bool Shoot(Round& round, const Config& config, int column, Random& random, Events& events);

// One merge pass: the shot's push-back and coin pickup, then the previous pass's merges
// settled; on a stable board the value limit, the speed level and the next merges.
PassEnd RunPass(Round& round, const Config& config, Events& events);

// Runs passes until the board is stable or a notice pauses it.
PassEnd Settle(Round& round, const Config& config, Events& events);

// The end of a stable pass in a round that goes on: maybe a board coin, maybe a notice.
void FinishStable(Round& round, const Config& config, Random& random, Events& events);

// The column for a new board coin: one with at most six bricks, drawn uniformly until one
// fits; -1 when none does.
int RandomCoinColumn(const Round& round, Random& random);

// Places the board coin when enough merges were made and none is shown.
void GiveCoin(Round& round, const Config& config, Random& random, Events& events);

// The big-number notice due for a board whose largest value is `largest`, marked as shown;
// true when one is due.
bool NoticeFor(Round& round, int largest, Events& events);

// The round's one continue: every column keeps its top three bricks, the board lifts to the
// top. The caller then runs passes on what remains.
void Continue(Round& round, Events& events);

// Descent over `seconds` of play at the round's speed.
void Descend(Round& round, float seconds);

// The bottom-line test for the board content at height `boardY` (minus the shown descent).
bool ReachesBottomLine(const Round& round, float boardY);
// Rows of room the tallest column has above the bottom line at height `boardY` (0 or less:
// it has reached it).
float RowsAboveBottomLine(const Round& round, float boardY);

// The most bricks in one column.
int TallestColumn(const Round& round);

}  // namespace rules
