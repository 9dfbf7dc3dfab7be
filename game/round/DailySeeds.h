#pragma once

#include <cstdint>

#include "game/round/RoundSeeds.h"
#include "game/round/StreamMix.h"

namespace rules {

// The seed of the daily round of `mode` on the UTC day `day` (days since 1970-01-01): public,
// the same for every player on every platform, and different for each mode.
constexpr uint64_t DailySeed(int64_t day, int mode) {
    constexpr uint64_t kDailyTag = 0x4441494c59ULL;
    return MixWord(MixKey(kDailyTag, static_cast<uint64_t>(mode)), static_cast<uint64_t>(day)) &
           kRoundSeedMask;
}

}  // namespace rules
