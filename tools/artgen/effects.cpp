/*
 * Derives new masks from a shape's coverage and composites them in flat colours, so a shadow or
 * glow has to be drawn before the shape meant to cover it.
 */
#include "tools/artgen/effects.h"

namespace artgen {

void DropShadow(Canvas& canvas, const Mask& mask, int dx, int dy, float blur, Color color) {
    canvas.Draw(mask.Blurred(blur).Shifted(dx, dy), color);
}

void Glow(Canvas& canvas, const Mask& mask, float radius, Color color, float strength) {
    canvas.Draw(mask.Blurred(radius).Scaled(strength), color);
}

void Bevel(Canvas& canvas, const Mask& mask, int width, Color light, Color shade) {
    // Subtracting the mask moved down by width leaves its top strip; Times(mask) trims the blur
    // that spills outside the shape.
    const Mask top = mask.Minus(mask.Shifted(0, width)).Blurred(width * 0.5f).Times(mask);
    const Mask bottom = mask.Minus(mask.Shifted(0, -width)).Blurred(width * 0.5f).Times(mask);
    canvas.Draw(top, light);
    canvas.Draw(bottom, shade);
}

}  // namespace artgen
