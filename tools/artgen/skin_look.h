#pragma once

#include <string_view>

#include "tools/artgen/canvas.h"
#include "tools/artgen/effects.h"

namespace artgen {

// What kind of solid a look is asked to paint: shadows, edges and gloss scale with it.
enum class Body { Brick, Button, Panel, Card, Coin };

struct Palette {
    Color background;   // screen behind everything
    Color panel;        // panel and card fill
    Color ink;          // text and outlines on panels
    Color iconInk;      // icon glyphs (they sit on round buttons)
    Color button;       // wide button
    Color roundButton;  // round button
    Color gold;         // coins, lit stars, the best bricks
    Color muted;        // unlit stars
    Color alert;        // red dot, "off" strokes
    Color special;      // the over-limit brick
};

// A skin's visual language: its colours and how it paints bodies, glyphs and backdrops. The
// painters decide what to draw; the look decides how it looks.
class SkinLook {
  public:
    virtual ~SkinLook() = default;

    virtual std::string_view Name() const = 0;
    virtual const Palette& Colors() const = 0;

    // Body colour of the brick of a value (2 .. 8192).
    virtual Color BrickColor(int value) const;
    // Colour of a brick's digits: dark on light bricks, light on dark ones.
    virtual Color NumberColor(int value) const;
    // Colour of the value-band rings inset in a brick: light on dark bricks, dark on light ones.
    virtual Color RingColor(int value) const;
    virtual float CornerRadius(Body body, float size) const;

    // A solid in the skin's material: drop shadow, edge, fill and gloss. `tier` is the brick's
    // value band (0 small .. 3 top), 0 for everything else.
    virtual void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                           int tier) const = 0;
    // Digits, icons and rings: `ink` is the glyph colour, `accent` the colour of what it sits
    // on (used for glows and shadows).
    virtual void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const = 0;
    // The full-screen backdrop material; also fills the store card's preview window.
    virtual void PaintBackdrop(Canvas& canvas) const = 0;
    // The skin's badge on its store button (sun, moon, bolt...), inside `box`.
    virtual Shape Emblem(Rect box) const = 0;
    // Bends outlines for a hand-made look; unchanged by default.
    virtual Shape Hand(Shape shape, int /*seed*/) const { return shape; }
};

}  // namespace artgen
