#pragma once

#include <cstdint>

namespace rules {

// splitmix64: its finaliser scrambles a 64-bit word, and word k of the sequence started at a key
// is the finaliser of key + (k + 1) * gamma. Counter-based draws are built on it: any word of any
// sequence can be had directly, without drawing the ones before it.
inline constexpr uint64_t kMixGamma = 0x9e3779b97f4a7c15ULL;

constexpr uint64_t MixFinal(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Word `index` of the sequence keyed by `key`.
constexpr uint64_t MixWord(uint64_t key, uint64_t index) {
    return MixFinal(key + (index + 1) * kMixGamma);
}

// The key of sub-sequence `tag` of the sequence keyed by `key`.
constexpr uint64_t MixKey(uint64_t key, uint64_t tag) {
    return MixFinal(MixWord(key, tag) ^ 0x632be59bd9b4e019ULL);
}

}  // namespace rules
