// OuterSpace: a starfield with nebula clouds; bricks are dark glass windows onto space, rimmed
// in starlight colours.
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

// Paints a skin's bodies, glyphs and backdrop from gradients, noise and hashed stars. StarLight
// depends only on position, cell size and seed, so repeated runs place the same stars. PaintBody
// samples it over the glass and PaintBackdrop over the nebula, while kDeep is both the palette
// background and the dark that glass fades to. The class is local to this file, so other code gets
// it through MakeOuterSpaceLook.
const Color kDeep = Hex("#0b0a24");

// Stars on a grid of cells: at most one per cell, sized and lit at random.
float StarLight(Vec2 p, float cell, int seed) {
    const int cx = static_cast<int>(std::floor(p.x / cell));
    const int cy = static_cast<int>(std::floor(p.y / cell));
    // About 35% of cells hold a star; seed to seed + 5 give independent draws for presence,
    // position, size and brightness.
    if (Hash01(cx, cy, seed) > 0.35f) {
        return 0;
    }
    // The centre keeps 0.2 of a cell from each border because a pixel checks only its own cell.
    // With cell 14 that margin is 2.8 px, beyond the largest star's reach of 2.3 px; much smaller
    // cells would cut stars off at the border.
    const Vec2 centre{(cx + 0.2f + 0.6f * Hash01(cx, cy, seed + 1)) * cell,
                      (cy + 0.2f + 0.6f * Hash01(cx, cy, seed + 2)) * cell};
    // Multiplying two hashes favours small stars; the radius runs from 0.5 to just under 1.8 px.
    const float size = 0.5f + 1.3f * Hash01(cx, cy, seed + 3) * Hash01(cx, cy, seed + 4);
    const float d = Length(p - centre);
    return Clamp01(size - d + 0.5f) * (0.4f + 0.6f * Hash01(cx, cy, seed + 5));
}

class SpaceLook : public SkinLook {
  public:
    std::string_view Name() const override { return "OuterSpace"; }

    const Palette& Colors() const override {
        static const Palette palette{
            .background = kDeep,
            .panel = Hex("#7d86ff"),
            .ink = Hex("#e2f2ff"),
            .iconInk = Hex("#ffffff"),
            .button = Hex("#4b30c8"),
            .roundButton = Hex("#2166dd"),
            .gold = Hex("#ffd36b"),
            .muted = Hex("#3c416f"),
            .alert = Hex("#ff4f7d"),
            .special = Hex("#ff9cf2"),
        };
        return palette;
    }

    Color NumberColor(int /*value*/) const override { return {1, 1, 1, 1}; }
    Color RingColor(int value) const override { return WithAlpha(BrickColor(value), 0.85f); }

    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int tier) const override {
        const int w = canvas.Width();
        const int h = canvas.Height();
        const Mask face = Mask::Of(shape, w, h);
        const Rect b = face.Bounds();
        const bool large = body == Body::Panel || body == Body::Card;
        // Drawn before the face, which then covers its inner part. Bricks glow more with tier: 5
        // and 0.4 at tier 0, 8 and 0.7 at tier 3.
        Glow(canvas, face, large ? 14.0f : 5.0f + tier, base, large ? 0.35f : 0.4f + 0.1f * tier);
        if (body == Body::Coin || body == Body::Button) {
            // Solid, lit from the top left like a small moon.
            canvas.Draw(face, RadialGradient({b.x + b.w * 0.35f, b.y + b.h * 0.3f}, b.w * 0.8f,
                                             Lighten(base, 0.25f), Darken(base, 0.35f)));
        } else {
            // Bricks are strongly tinted glass, so each value keeps its own colour; panels and
            // cards are opaque, so nothing behind them shows through their text.
            const float tint = large ? 0.12f : 0.85f;
            const Vec2 c{b.x + b.w * 0.3f, b.y + b.h * 0.25f};
            canvas.Draw(
                face,
                [=](Vec2 p) {
                    // Full tint at c, fading with distance. On a 100 x 100 brick the far corner is
                    // about 103 px away, and 103 / 110 leaves some 7% of the glass colour.
                    const Color glass = Mix(Mix(Hex("#2a2366"), base, tint), kDeep,
                                            Clamp01(Length(p - c) / (b.w * 1.1f)));
                    return Mix(glass, Color{1, 1, 1, 1}, StarLight(p, 11, 61) * 0.8f);
                },
                1.0f);
        }
        // Centred 1.5 px inside the edge and 2.5 wide, the rim covers 0.25 to 2.75 px inward, so
        // it stays within the shape.
        canvas.Fill(Outline(Inflate(shape, -1.5f), 2.5f), Lighten(base, 0.2f), 0.9f);
        if (large) {
            return;
        }
        // A curved sheen across the upper left, like light on a visor.
        const Shape sheen = Subtract(Circle({b.x + b.w * 0.55f, b.y + b.h * 0.62f}, b.w * 0.62f),
                                     Circle({b.x + b.w * 0.6f, b.y + b.h * 0.7f}, b.w * 0.6f));
        // Multiplying by the face clips the crescent, whose outer circle can pass the body's edge.
        canvas.Draw(face.Times(Mask::Of(sheen, w, h, 2)), Color{1, 1, 1, 0.16f});
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const override {
        Glow(canvas, glyph, 5, Lighten(accent, 0.3f), 0.8f);
        canvas.Draw(glyph, ink);
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float h = float(canvas.Height());
        const float w = float(canvas.Width());
        canvas.FillAll([=](Vec2 p) {
            Color c = Mix(Hex("#11123d"), Hex("#05040f"), p.y / h);
            // Both axes divide by the width, so clouds scale with the canvas without stretching on
            // tall ones.
            const float cloud = FractalNoise(p.x / (w * 0.4f), p.y / (w * 0.4f), 4, 31);
            const float tint = FractalNoise(p.x / (w * 0.7f), p.y / (w * 0.7f), 2, 47);
            const Color nebula = Mix(Hex("#5b2a8f"), Hex("#1f5fa8"), tint);
            c = Mix(c, nebula, Smoothstep(0.45f, 0.85f, cloud) * 0.55f);
            // The sparse layer's 1.4 boost can exceed 1, hence the clamp below.
            const float stars = std::max(StarLight(p, 14, 71), StarLight(p, 37, 73) * 1.4f);
            return Mix(c, Hex("#f4f8ff"), Clamp01(stars));
        });
    }

    Shape Emblem(Rect box) const override { return PlanetEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeOuterSpaceLook() {
    return std::make_unique<SpaceLook>();
}

}  // namespace artgen
