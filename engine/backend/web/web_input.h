#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/input/input.h"

namespace engine::web {

// A point in CSS pixels of the canvas element (origin top-left) as a screen point: buffer
// pixels with the origin at the bottom-left, which ScreenGeometry maps through the letterbox
// exactly as on the desktop.
Vec2 CssToScreen(Vec2 css, Vec2 cssSize, const ScreenGeometry& geometry);

// The inverse of CssToScreen.
Vec2 ScreenToCss(Vec2 screen, Vec2 cssSize, const ScreenGeometry& geometry);

// The game's name of a browser key ("ArrowLeft" -> "left", " " -> "space", "Enter" ->
// "return", "A" -> "a"); empty for keys the game has no name for.
std::string KeyName(std::string_view browserKey);

}  // namespace engine::web
