#pragma once

#include <string>

struct GameScene;

namespace engine {
class SettingsStore;
}

namespace tumblorax {

// One line of JSON describing the round: state, score, best score, descent, the five columns
// (row 0 first), the waiting brick, coins, the board coin, mode, descent speed and the notice
// flag, then the screen ("home", "playing", ...) and the names of the open panels. Scripts and
// tests compare these lines.
std::string DumpState(const GameScene& game);

// The ranking's World tab as one JSON object: {"visible" (the tab is on the screen), "status":
// "noBoard" | "loading" | "shown" |
// "unreachable" | "unreadable", "mode", "period", "list", "playerRank" (or null), "rows": [{"rank",
// "score", "mine"}...]}.
std::string DumpWorldTab(const GameScene& game);

// The stored record as one JSON object, its keys in order: {"KEY":value,...}, strings quoted.
std::string DumpStore(const engine::SettingsStore& store);

}  // namespace tumblorax
