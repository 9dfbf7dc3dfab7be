#pragma once

#include "game/round/Events.h"
#include "game/round/Round.h"

// Steps the rules' own files share.
namespace rules {

// The close-up of a column: every brick takes the row of its position again.
void CloseUp(int column, const Column& cells, Events& events);

// The bonus clear after a merge over the limit: every numbered brick drops off, the top row
// first; the -1 bricks stay and their columns close up.
void BonusClear(Round& round, Events& events);

// The speed level for the largest value of a stable board (hard mode only; it only rises).
void RaiseSpeed(Round& round, const Config& config, Events& events);

// Marks the big-number notice for the board's largest value as shown when one is due; true
// then.
bool NoticeIfDue(Round& round, Events& events);

}  // namespace rules
