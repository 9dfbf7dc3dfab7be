#pragma once

#include <string>

struct GameScene;

namespace tumblorax {

// One line of JSON describing the round: state, score, best score, descent, the five columns
// (row 0 first), the waiting brick, coins, the board coin, mode, descent speed and the notice
// flag, then the screen ("home", "playing", ...) and the names of the open panels. Scripts and
// tests compare these lines.
std::string DumpState(const GameScene& game);

}  // namespace tumblorax
