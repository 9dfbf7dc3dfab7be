#pragma once

#include <string>
#include <vector>

namespace tumblorax {

// `tumblorax world top --board URL --mode M --period daily|weekly|all [--n N]`: the world
// board's best rounds of the current day, week or all time, one JSON line per row (rank,
// player, name, score, round). Exits 1 when the board cannot be reached or refuses, 2 on a
// usage error.
// `tumblorax world submit --data-dir DIR --board URL`: sends the rounds waiting in the save, one
// JSON line per round (id, status ranked / refused / queued, reason, rank). Exits 1 while a
// round still waits (the board out of reach or busy) or the save cannot be used, 2 on a usage
// error.
int RunWorldMode(const std::vector<std::string>& args);

}  // namespace tumblorax
