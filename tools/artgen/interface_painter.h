#pragma once

#include <optional>
#include <string_view>

#include "tools/artgen/brick_painter.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/effects.h"
#include "tools/artgen/skin_look.h"
#include "tools/artgen/text_renderer.h"

namespace artgen {

// Paints a skin's interface pictures: coin, buttons, panels, backdrop, icons, stars, the
// tutorial hand and highlight, and the store card with its button badge.
class InterfacePainter {
  public:
    InterfacePainter(const SkinLook& look, const TextRenderer& text, const BrickPainter& bricks)
        : look_(look), text_(text), bricks_(bricks) {}

    // The named picture at the given size; nothing for a name this painter does not know.
    std::optional<Canvas> Paint(std::string_view name, int width, int height) const;

  private:
    Canvas Coin(int w, int h) const;
    Canvas WideButton(int w, int h) const;
    Canvas RoundButton(int w, int h, Color colour) const;
    Canvas Panel(int w, int h) const;
    Canvas Backdrop(int w, int h) const;
    Canvas Icon(const Shape& glyph, int w, int h) const;
    Canvas NoAds(int w, int h) const;
    Canvas StarBadge(bool lit, int w, int h) const;
    Canvas Finger(int w, int h) const;
    Canvas Highlight(int w, int h) const;
    Canvas StoreCard(int w, int h) const;
    Canvas StoreUseIcon(int w, int h) const;
    Canvas RedDot(int w, int h, bool mark) const;
    Canvas BottomLine(int w, int h) const;

    const SkinLook& look_;
    const TextRenderer& text_;
    const BrickPainter& bricks_;
};

}  // namespace artgen
