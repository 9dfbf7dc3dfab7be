// Wooden: a table of oak planks; bricks are carved wooden tiles, pale birch for small values
// through to dark walnut for the largest, with painted inlay rings and engraved digits.
#include <bit>
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

// Long grain along x: stretched noise bent into streaks with darker late-wood lines.
Color Grain(Color tone, Vec2 p, int seed) {
    const float bend = FractalNoise(p.x / 90, p.y / 30, 3, seed) * 14;
    const float streak =
        std::sin((p.y + bend) * 0.55f + FractalNoise(p.x / 50, p.y / 8, 2, seed + 3) * 3);
    const float fine = FractalNoise(p.x / 30, p.y / 1.5f, 2, seed + 7);
    const float dark = Smoothstep(0.55f, 1.0f, streak) * 0.22f + fine * 0.12f;
    return Darken(tone, dark);
}

class WoodenLook : public SkinLook {
  public:
    std::string_view Name() const override { return "Wooden"; }

    const Palette& Colors() const override {
        static const Palette palette{
            .background = Hex("#7a4b2a"),
            .panel = Hex("#e8c992"),
            .ink = Hex("#4a2b16"),
            .iconInk = Hex("#fff3da"),
            .button = Hex("#9c5420"),
            .roundButton = Hex("#5f8f33"),
            .gold = Hex("#f3c24f"),
            .muted = Hex("#a88c6c"),
            .alert = Hex("#d2432f"),
            .special = Hex("#2a1a10"),
        };
        return palette;
    }

    Color NumberColor(int value) const override {
        return Luminance(BrickColor(value)) > 0.3f ? Hex("#3a200e") : Hex("#fff0d2");
    }
    // Inlay rings: a darker line of the brick's own stain.
    Color RingColor(int value) const override {
        return WithAlpha(Darken(BrickColor(value), 0.45f), 0.8f);
    }
    float CornerRadius(Body body, float size) const override {
        return body == Body::Brick ? size * 0.12f : SkinLook::CornerRadius(body, size);
    }

    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int /*tier*/) const override {
        const int w = canvas.Width();
        const int h = canvas.Height();
        const Mask face = Mask::Of(shape, w, h);
        const bool large = body == Body::Panel || body == Body::Card;
        DropShadow(canvas, face, 0, large ? 8 : 5, large ? 12 : 4, {0.12f, 0.05f, 0, 0.45f});
        const int seed = static_cast<int>(base.r * 97 + base.g * 31);
        canvas.Draw(face.Shifted(0, large ? 5 : 4), Darken(base, 0.45f));
        if (body == Body::Coin) {
            const Rect b = face.Bounds();
            canvas.Draw(face, RadialGradient({b.x + b.w * 0.35f, b.y + b.h * 0.3f}, b.w * 0.8f,
                                             Lighten(base, 0.3f), Darken(base, 0.25f)));
        } else {
            canvas.Draw(face, [&](Vec2 p) { return Grain(base, p, seed); });
        }
        Bevel(canvas, face, large ? 5 : 3, {1, 0.95f, 0.85f, 0.35f}, {0.2f, 0.08f, 0, 0.35f});
        canvas.Fill(Outline(shape, 1.5f), Darken(base, 0.5f), 0.8f);
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const override {
        // Carved: a light lip below the cut and a dark inner edge above.
        canvas.Draw(glyph.Shifted(0, 2), WithAlpha(Lighten(accent, 0.5f), 0.5f));
        canvas.Draw(glyph, ink);
        canvas.Draw(glyph.Minus(glyph.Shifted(0, 2)), WithAlpha(Darken(ink, 0.5f), 0.5f));
    }

    void PaintBackdrop(Canvas& canvas) const override {
        // Vertical planks as wide as the board's columns, their seams between the columns (the
        // board's 105-unit columns on the 640-unit canvas), never through a brick.
        const float plank = canvas.Width() * 105.0f / 640.0f;
        const float firstSeam = canvas.Width() * 57.5f / 640.0f;
        canvas.FillAll([=](Vec2 p) {
            // Vertical planks: each its own tone and grain, dark seams between them.
            const int index = static_cast<int>(std::floor((p.x - firstSeam) / plank)) + 1;
            const Color tone = Mix(Hex("#8a5632"), Hex("#6c3f21"), Hash01(index, 0, 5));
            const Color wood = Grain(tone, {p.y, p.x + index * 131.0f}, 40 + index);
            const float seam = std::abs(std::remainder(p.x - firstSeam, plank));
            return Darken(wood, Clamp01(2.5f - seam) * 0.6f);
        });
    }

    Shape Emblem(Rect box) const override { return LeafEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeWoodenLook() {
    return std::make_unique<WoodenLook>();
}

}  // namespace artgen
