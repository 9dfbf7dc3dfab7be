#pragma once

#include <cstdint>

#include "game/round/StreamMix.h"

namespace rules {

// Round seeds fit in 40 bits: about a trillion rounds, and a short code to type by hand.
inline constexpr int kRoundSeedBits = 40;
inline constexpr uint64_t kRoundSeedMask = (uint64_t{1} << kRoundSeedBits) - 1;

// Where the seed of each new round comes from: round n of a run is derived from the run's seed
// and n, so a run started with a given seed plays the same rounds again, and a run seeded with
// fresh entropy gets rounds nobody can foresee. The run seed is also mixed into the cosmetic
// draws, which therefore differ between two runs of one round seed.
class RoundSeeds {
  public:
    explicit RoundSeeds(uint64_t runSeed = 1) : runSeed_(runSeed) {}

    uint64_t RunSeed() const { return runSeed_; }
    // The seed of the next round of the run (the first call gives round 1's).
    uint64_t NextRoundSeed() {
        return MixWord(MixKey(runSeed_, kRoundsTag), rounds_++) & kRoundSeedMask;
    }
    // Rounds seeded so far.
    uint64_t Rounds() const { return rounds_; }

  private:
    static constexpr uint64_t kRoundsTag = 0x524f554e44ULL;
    uint64_t runSeed_;
    uint64_t rounds_ = 0;
};

}  // namespace rules
