#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace board {

// A name a player asked for, as the board shows it (spaces at the ends trimmed), or nullopt
// when it is refused: 2 to 16 characters of letters, digits, Hangul and CJK ideographs, single
// spaces, '_', '-' and '.', and no word of the blocked list (looked for without case, spaces
// or look-alike digits).
std::optional<std::string> AcceptName(std::string_view requested);

}  // namespace board
