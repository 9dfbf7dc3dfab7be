#pragma once

#include <string_view>

#include "tools/artgen/color.h"

namespace artgen {

// The face colour of each brick value per skin: a ladder that walks round the skin's hues from
// 2 to 8192 while light and dark values take turns, so every value differs from the next in
// lightness and from the one after in hue, and equal values find each other at a glance. Unknown
// skins or values give white.
Color TileColor(std::string_view skin, int value);

}  // namespace artgen
