#pragma once

#include <cstdint>
#include <random>

namespace rules {

// Where the rules draw from: the next value and the coin's column. The game passes its run's
// random source, so a round draws exactly what the game draws; SeededRandom is the same
// generator for runs without a scene.
class Random {
  public:
    virtual ~Random() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive for an empty range.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// The run's generator without the engine: the same 64-bit Mersenne twister and the same
// reduction, so for a seed it yields what the game's random source yields.
class SeededRandom final : public Random {
  public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive)
            return minInclusive;
        return minInclusive +
               static_cast<int>(engine_() % static_cast<uint64_t>(maxExclusive - minInclusive));
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace rules
