#pragma once

#include <cstdint>

#include "game/round/Random.h"

namespace rules {

// One stream of counter-based draws: draw k is a mix of (round seed, stream, k), reduced to a
// range exactly as SeededRandom reduces, so every draw keeps its distribution and any draw can
// be had from its number alone.
class StreamDraws final : public Random {
  public:
    StreamDraws(uint64_t roundSeed, uint64_t stream);
    int Range(int minInclusive, int maxExclusive) override;
    // Draws taken so far; the next draw is draw number Count().
    uint64_t Count() const { return count_; }
    void SetCount(uint64_t count) { count_ = count; }

  private:
    uint64_t key_;
    uint64_t count_ = 0;
};

// How far a round's streams have gone: what a resumed round needs to draw on where it stopped.
struct StreamCounts {
    uint64_t waitingBricks = 0;
    uint64_t coinDraws = 0;
    bool operator==(const StreamCounts&) const = default;
};

// The draws of one round, all derived from its seed, one stream per kind of draw: the waiting
// values, the board coin's column, and the cosmetic effects (which also mix in a per-run value,
// so two runs of one seed play the same bricks with different sparks).
class RoundStreams {
  public:
    explicit RoundStreams(uint64_t roundSeed);

    uint64_t Seed() const { return seed_; }

    // The draws for the next waiting brick. Each call moves on to the next brick, whether or not
    // its value is drawn (a tutorial brick is not): the k-th waiting brick of a round depends
    // only on the seed and k. A brick's value takes at most one draw.
    Random& NextWaiting();
    // The draws for the board coin's column.
    Random& CoinColumns() { return coinColumns_; }

    StreamCounts Counts() const;
    void Restore(const StreamCounts& counts);

    // The seed of the cosmetic draws of this round in a run whose own seed is `runSeed`.
    uint64_t CosmeticSeed(uint64_t runSeed) const;

  private:
    uint64_t seed_;
    StreamDraws nextValues_;
    StreamDraws coinColumns_;
    uint64_t waitingBricks_ = 0;
};

}  // namespace rules
