#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/round/RoundSetup.h"

// A round's setup as a short text that gives it back exactly (every float by its bits), so a
// replay carries the setup it was played with: fields joined by ",", then ";" and the
// next-value table as "value:weight" pairs joined by ",".
std::string SetupText(const RoundSetup& setup);
// The setup of a text SetupText wrote; nullopt for anything else.
std::optional<RoundSetup> ReadSetupText(std::string_view text);
