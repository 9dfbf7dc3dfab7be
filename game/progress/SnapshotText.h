#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/round/BoardSnapshot.h"

// The stored text forms of the board snapshot. Readers repair what no writer produces and
// report each repair through DebugManager.LogError.

// A column, row 0 first: "8:4:2"; an empty column is the empty text.
std::string ColumnText(const std::vector<int>& values);
// The thirteen counts of the values 2, 4, ... 8192 joined by ":" (a value the map lacks
// counts 0).
std::string BrickNumText(const std::map<int, int>& counts);

// The brick values of column key `key`. A text that is not a list of decimal integers gives
// an empty column; a value that is neither a power of two from 2 up nor -1 becomes 2; a
// column longer than `maxBricks` keeps its top `maxBricks` bricks.
std::vector<int> ReadColumnText(std::string_view key, std::string_view text, int maxBricks);
// The counts of the values 2 ... 8192. The empty text gives thirteen zeros; a piece that is
// not a decimal count from 0 up counts 0, missing pieces count 0 and extra pieces are ignored.
std::map<int, int> ReadBrickNumText(std::string_view text);

// Whether `value` can be a stored brick: a power of two from 2 up, or -1 (over the limit).
bool IsBrickValue(int value);

// The round's draws: "seed:waitingBricks:coinDraws:steps" in decimal.
std::string RoundDrawsText(const RoundDraws& draws);
// nullopt for a text that is not three or four decimal counts joined by ":" (a round saved
// before its steps were kept has three: it counts its steps from 0), whose seed is 0, or whose
// steps do not fit an int.
std::optional<RoundDraws> ReadRoundDrawsText(std::string_view text);
