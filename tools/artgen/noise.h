#pragma once

#include <cstdint>

namespace artgen {

// Deterministic pseudo-random value in [0, 1) for an integer lattice point.
float Hash01(int x, int y, int seed);
// Smooth value noise in [0, 1), one feature per unit.
float ValueNoise(float x, float y, int seed);
// Sum of `octaves` noise layers, each twice as fine and half as strong; result in [0, 1).
float FractalNoise(float x, float y, int octaves, int seed);

}  // namespace artgen
