#pragma once

#include <string>

#include "game/board/rules/Round.h"

namespace records {

// The round as the rules see it: columns, waiting value, score, descent (exact bits), the
// board coin and the coins taken. Two rounds with the same text are the same round.
std::string RoundStateText(const rules::Round& round);

// A short fingerprint of a round's state text (64-bit FNV-1a, as 16 hex digits): what a replay
// keeps of its final state, and must reach again.
std::string StateDigest(const std::string& text);

}  // namespace records
