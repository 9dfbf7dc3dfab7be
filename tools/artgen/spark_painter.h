#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

// The particles' picture: a white four-pointed sparkle in a soft glow, on transparency. White,
// because each particle tints it with its own colour.
Canvas PaintSpark(int size);

}  // namespace artgen
