#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The seeded random source of a run. Every random draw of the game goes through one, so a run
// is deterministic for a given seed.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive)
            return minInclusive;
        return minInclusive +
               static_cast<int>(engine_() % static_cast<uint64_t>(maxExclusive - minInclusive));
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
        return minInclusive + static_cast<float>(unit) * (maxInclusive - minInclusive);
    }
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
