#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace records {

// A round to play against a friend: the same mode and seed, so the same bricks, and the
// challenger's score to beat.
struct Challenge {
    int mode = 0;  // 0 normal, 1 hard, 2 levels
    uint64_t seed = 0;
    int score = 0;
    bool operator==(const Challenge&) const = default;
};

inline constexpr int kChallengeModes = 3;

// The challenge as a short code to read out or type: digits and capital letters without I, L,
// O and U, in groups of four joined by "-", its last two symbols checks that catch any one
// wrong symbol and any swap of two neighbours. A round seed of 40 bits and a score below a
// million give 16 symbols. `mode` must be 0-2 and `score` 0 or more (a negative score is
// written as 0).
std::string EncodeChallenge(const Challenge& challenge);
// The challenge of a code, typed in either case, with or without the dashes or spaces, and
// with I or L read as 1 and O as 0, or of a pasted link holding one ("…#challenge=CODE");
// nullopt when the text is no code or a check fails. Codes of the first format (one check
// symbol, e.g. "163N-QK8N-FMW") still decode.
std::optional<Challenge> DecodeChallenge(std::string_view code);

// What "Challenge a friend" copies: the link `pageAddress#challenge=CODE` on the web (where
// opening it starts the challenge), the code itself where there is no page (empty address).
std::string ChallengeCopyText(const Challenge& challenge, std::string_view pageAddress);

}  // namespace records
