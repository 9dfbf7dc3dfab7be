#pragma once

#include <cstdint>

namespace tumblorax {

// A run seed nobody can foresee, for a game started without one: each of its rounds then
// draws bricks of its own.
uint64_t FreshRunSeed();

}  // namespace tumblorax
