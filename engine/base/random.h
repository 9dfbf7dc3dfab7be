#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The seeded random source of a run. Every random draw of the game goes through one, so a run
// is deterministic for a given seed.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed), seed_(seed) {}
    void Seed(uint64_t seed) {
        engine_.seed(seed);
        seed_ = seed;
        draws_ = 0;
    }
    // The seed last set, and the draws made since: together they give the source's position.
    uint64_t SeedValue() const { return seed_; }
    uint64_t Draws() const { return draws_; }
    // Puts the source where it was after `draws` draws from `seed`.
    void Restore(uint64_t seed, uint64_t draws) {
        Seed(seed);
        engine_.discard(draws);
        draws_ = draws;
    }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive)
            return minInclusive;
        return minInclusive +
               static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - minInclusive));
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
        return minInclusive + static_cast<float>(unit) * (maxInclusive - minInclusive);
    }
    float Value() { return Range(0.0f, 1.0f); }

  private:
    uint64_t Next() {
        ++draws_;
        return engine_();
    }

    std::mt19937_64 engine_;
    uint64_t seed_ = 1;
    uint64_t draws_ = 0;
};

}  // namespace engine
