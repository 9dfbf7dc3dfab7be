#pragma once

#include <vector>

#include "game/records/RoundRecord.h"

namespace board_testing {

// Whole rounds the game's bot played headless on a fixed seed, as the record book keeps them
// (the tutorial round left out): what a real client would submit.
const std::vector<records::RoundRecord>& GoldenRounds();

}  // namespace board_testing
