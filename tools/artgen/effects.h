#pragma once

#include "tools/artgen/canvas.h"

namespace artgen {

// Layer effects built from a coverage mask.
void DropShadow(Canvas& canvas, const Mask& mask, int dx, int dy, float blur, Color color);
void Glow(Canvas& canvas, const Mask& mask, float radius, Color color, float strength);
// Light along the top edge and shade along the bottom edge of a shape, `width` pixels deep.
void Bevel(Canvas& canvas, const Mask& mask, int width, Color light, Color shade);

}  // namespace artgen
