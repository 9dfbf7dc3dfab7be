#pragma once

#include <cstdint>
#include <cstring>

namespace crosscheck {

// FNV-1a over 64-bit words: the same value on every processor and compiler, so two builds of
// the round agree on a digest exactly when they computed the same values, floats bit for bit.
class Digest {
  public:
    void Add(uint64_t word) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ ^= (word >> (8 * byte)) & 0xFF;
            hash_ *= kPrime;
        }
    }
    void Add(int value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(long value) { Add(static_cast<uint64_t>(static_cast<int64_t>(value))); }
    void Add(bool value) { Add(uint64_t{value ? 1u : 0u}); }
    void Add(float value) {
        // std::bit_cast is missing from the browser build's C++ library.
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(uint64_t{bits});
    }

    uint64_t Value() const { return hash_; }

  private:
    static constexpr uint64_t kPrime = 0x100000001b3ULL;
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace crosscheck
