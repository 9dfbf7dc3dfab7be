/*
 * Joins two std::random_device draws into one 64-bit seed.
 */
#include "app/run_seed.h"

#include <random>

namespace tumblorax {

uint64_t FreshRunSeed() {
    std::random_device entropy;
    const uint64_t high = entropy();
    return (high << 32) ^ entropy();
}

}  // namespace tumblorax
