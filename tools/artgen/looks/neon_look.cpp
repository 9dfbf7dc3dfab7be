// NEON: black backdrop with a faint grid; dark tiles outlined in glowing tubes that burn
// brighter and wider as the value grows.
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"

namespace artgen {
namespace {

class NeonLook : public SkinLook {
  public:
    std::string_view Name() const override { return "NEON"; }

    const Palette& Colors() const override {
        static const Palette palette{
            .background = Hex("#07060e"),
            .panel = Hex("#ff3fb4"),
            .ink = Hex("#f2ecff"),
            .iconInk = Hex("#63f5ff"),
            .button = Hex("#ff3fb4"),
            .roundButton = Hex("#1fd8ff"),
            .gold = Hex("#ffe44d"),
            .muted = Hex("#5a5377"),
            .alert = Hex("#ff3b64"),
            .special = Hex("#ffffff"),
        };
        return palette;
    }

    // Tubes glow in the brick's ladder colour; the digits are drawn in the same tube.
    Color NumberColor(int value) const override { return BrickColor(value); }
    Color RingColor(int value) const override { return WithAlpha(BrickColor(value), 0.9f); }

    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int tier) const override {
        const int w = canvas.Width();
        const int h = canvas.Height();
        const Mask face = Mask::Of(shape, w, h);
        const bool large = body == Body::Panel || body == Body::Card;
        const float tube = large ? 4.0f : body == Body::Brick ? 2.5f + 0.5f * tier : 3.5f;
        const Mask outline = Mask::Of(Outline(Inflate(shape, -tube - 2), tube), w, h);
        // Brick glass takes the tube's colour, so each value is known by its face too.
        const float fill = large ? 0.05f : body == Body::Brick ? 0.45f : 0.1f;
        // Bricks are glass the grid shows through; panels and cards are opaque, so nothing
        // behind them shows through their text.
        canvas.Draw(face, Mix(Hex("#05040a"), base, fill), large ? 1.0f : 0.94f);
        // Halo: wider and stronger for the bigger bricks.
        const float halo = body == Body::Brick ? 2.5f + 2.5f * tier : large ? 10.0f : 6.0f;
        Glow(canvas, outline, halo * 2, base, 0.5f + 0.3f * tier);
        Glow(canvas, outline, halo, base, 1.0f + 0.25f * tier);
        if (body == Body::Brick && tier >= 2) {
            canvas.Fill(Outline(Inflate(shape, -tube * 2 - 7), 1.5f), WithAlpha(base, 0.7f));
        }
        canvas.Draw(outline, Mix(base, {1, 1, 1, 1}, 0.25f + 0.12f * tier));
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color /*accent*/) const override {
        Glow(canvas, glyph, 7, ink, 0.9f);
        Glow(canvas, glyph, 3, ink, 1.2f);
        canvas.Draw(glyph, Mix(ink, {1, 1, 1, 1}, 0.55f));
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float h = float(canvas.Height());
        const float w = float(canvas.Width());
        canvas.FillAll([=](Vec2 p) {
            const Color base = Mix(Hex("#140a26"), Hex("#050409"), p.y / h);
            // Thin grid lines, fading towards the top like a floor seen from above.
            const float gx = std::abs(std::remainder(p.x, 45.0f));
            const float gy = std::abs(std::remainder(p.y, 45.0f));
            const float line = std::max(Clamp01(1.2f - gx), Clamp01(1.2f - gy));
            const float fade = 0.06f + 0.16f * p.y / h;
            const float vignette = Clamp01(Length(p - Vec2{w / 2, h / 2}) / h);
            return Darken(Mix(base, Hex("#b13cff"), line * fade), vignette * 0.5f);
        });
    }

    Shape Emblem(Rect box) const override { return BoltEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeNeonLook() {
    return std::make_unique<NeonLook>();
}

}  // namespace artgen
