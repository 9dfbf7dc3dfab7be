#pragma once

#include <string_view>

#include "tools/artgen/color.h"

namespace artgen {

// The colour of each brick value per skin. Bricks use the same colours as their merge bursts,
// so a burst reads as the brick breaking up. Unknown skins or values give white.
Color BrickHue(std::string_view skin, int value);

}  // namespace artgen
