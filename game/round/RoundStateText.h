#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/round/Round.h"

// The round as the rules see it: columns (pending merges included), waiting value, score,
// descent (its exact bits), the board coin, the coins taken and the continue. Two rounds with
// the same text are the same round.
std::string RoundStateText(const rules::Round& round);

// A short fingerprint of a text (64-bit FNV-1a), as 16 hex digits.
std::string Digest(std::string_view text);

// The running 64-bit FNV-1a of bytes, for digests built piece by piece.
class DigestBuilder {
  public:
    void Add(std::string_view bytes);
    void Add(int64_t value);
    uint64_t Value() const { return hash_; }
    std::string Hex() const;

  private:
    uint64_t hash_ = 1469598103934665603ull;
};
