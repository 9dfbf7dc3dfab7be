/*
 * Hashes lattice points, blends the four around a position, and sums such layers at doubling
 * frequency. No state is kept, so equal arguments give equal art on every run.
 */
#include "tools/artgen/noise.h"

#include <cmath>

namespace artgen {

float Hash01(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates are valid.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 static_cast<uint32_t>(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

float ValueNoise(float x, float y, int seed) {
    // Floor, not truncation: -0.25 belongs to cell -1 with fraction 0.75, so cells stay even
    // across zero.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    float tx = x - fx;
    float ty = y - fy;
    // Easing flattens the slope at lattice points and hides the cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash01(ix, iy, seed);
    const float b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed);
    const float d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float FractalNoise(float x, float y, int octaves, int seed) {
    float sum = 0;
    float weight = 0.5f;
    float total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + i * 17) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; dividing restores the full range. At least one octave is
    // required.
    return sum / total;
}

}  // namespace artgen
