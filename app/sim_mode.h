#pragma once

#include "app/options.h"

namespace tumblorax {

// `tumblorax sim`: plays whole rounds headless with a bot and prints the median, 10th and 90th
// percentiles of score, round length, shots, largest brick, merges per shot and board coins,
// optionally one CSV row per round. After every round it lets the round's effects play out and
// checks that the scene holds as many objects (the board's bricks aside) as before the first
// round. Returns 1 when it does not, 2 for a CSV file it cannot write.
int RunSimMode(const Options& options);

}  // namespace tumblorax
