#pragma once

#include <string_view>

#include "tools/artgen/canvas.h"
#include "tools/artgen/effects.h"
#include "tools/artgen/text_renderer.h"

namespace artgen {

// The game's title lettering for one language: warm gradient letters with a thick outline.
Canvas PaintLogo(const TextRenderer& face, std::string_view title, int width, int height);

}  // namespace artgen
