#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/records/RoundRecord.h"

namespace tumblorax {

// Whole rounds of `mode` the game's bot plays headless on the run seed `seed`, as the
// record book keeps them, the tutorial round left out: what a real client submits to the world
// board. Empty with `error` set when the game cannot start.
std::vector<records::RoundRecord> RecordedRounds(const std::string& assetsDir, uint64_t seed,
                                                 int rounds, std::string& error, int mode = 0);

}  // namespace tumblorax
