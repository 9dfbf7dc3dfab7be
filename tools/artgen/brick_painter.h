#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/skin_look.h"
#include "tools/artgen/text_renderer.h"

namespace artgen {

// Value band of a brick: 0 for 2..8, 1 for 16..64, 2 for 128..512, 3 for 1024..8192. Each band
// adds an inset ring (band 3 a gold one with a sparkle per step), so values differ in shape,
// not only in colour.
int ValueTier(int value);

// Paints number bricks (and the over-limit brick) in a skin's look.
class BrickPainter {
  public:
    BrickPainter(const SkinLook& look, const TextRenderer& digits) : look_(look), digits_(digits) {}

    // `value` is a brick value or kOverLimitValue.
    Canvas Paint(int value) const;

  private:
    void PaintRings(Canvas& canvas, int tier, Color ring, int sparkles, Color sparkle) const;

    const SkinLook& look_;
    const TextRenderer& digits_;
};

}  // namespace artgen
