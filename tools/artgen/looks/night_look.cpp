// NIGHT: deep navy backdrop, jewel-toned tiles with glassy rims and a soft glow.
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

// Small, sparse stars, thinning towards the hills.
float Stars(Vec2 p, float height) {
    // The sky is divided into 19 pixel cells holding at most one star each. Hashing the cell's
    // indices, with a different last number for each property, gives the same star to every pixel
    // of the cell without storing a list.
    constexpr float kCell = 19;
    const int cx = static_cast<int>(std::floor(p.x / kCell));
    const int cy = static_cast<int>(std::floor(p.y / kCell));
    if (Hash01(cx, cy, 41) > 0.22f) {
        return 0;
    }
    // The star stays between 0.2 and 0.8 of the cell, at least 3.8 pixels from its sides. The
    // largest reaches 1.8 pixels including its soft edge, so it never crosses into a neighbour and
    // checking one cell is enough.
    const Vec2 star{(cx + 0.2f + 0.6f * Hash01(cx, cy, 42)) * kCell,
                    (cy + 0.2f + 0.6f * Hash01(cx, cy, 43)) * kCell};
    const float size = 0.4f + 0.9f * Hash01(cx, cy, 44);
    const float light = 0.35f + 0.65f * Hash01(cx, cy, 45);
    // Stars keep full light down to 16% of the height and fade to nothing at 96%.
    return Clamp01(size - Length(p - star) + 0.5f) * light * Clamp01(1.2f - p.y / (height * 0.8f));
}

// The moon's face at p: a lit crescent with a few soft craters, the rest in earthshine.
Color MoonColour(Vec2 p, Vec2 centre, float radius) {
    // The crescent is what a second, slightly smaller disc, moved right and up, leaves uncovered.
    // With a radius of 40 the moon's centre is about 24 from the shadow's, inside its 36.8, and so
    // dark; the left edge is well outside and lit.
    const Vec2 shadow{centre.x + radius * 0.55f, centre.y - radius * 0.25f};
    const float lit = Clamp01((Length(p - shadow) - radius * 0.92f) / 2.0f + 0.5f);
    Color face = Mix(Hex("#fff6cf"), Hex("#efe2b0"), Clamp01(Length(p - centre) / radius));
    // Offsets are in moon radii and lie left of centre, on the lit part. The sizes below pair with
    // them by index, and the loop's count must match both.
    const Vec2 craters[] = {{-0.45f, -0.15f}, {-0.2f, 0.45f}, {-0.6f, 0.3f}};
    const float sizes[] = {0.2f, 0.14f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        const Vec2 at = centre + craters[i] * radius;
        const float crater = Clamp01(sizes[i] * radius - Length(p - at) + 0.5f);
        face = Mix(face, Hex("#d8c78f"), crater * 0.7f);
    }
    return Mix(Hex("#3a4678"), face, lit);
}

class NightLook : public SkinLook {
  public:
    std::string_view Name() const override { return "NIGHT"; }

    const Palette& Colors() const override {
        static const Palette palette{
            .background = Hex("#121830"),
            .panel = Hex("#222b4a"),
            .ink = Hex("#e4e8f7"),
            .iconInk = Hex("#ffffff"),
            .button = Hex("#4a55d8"),
            .roundButton = Hex("#2b9c93"),
            .gold = Hex("#ffcd48"),
            .muted = Hex("#3d4668"),
            .alert = Hex("#ff5468"),
            .special = Hex("#090b16"),
        };
        return palette;
    }

    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int tier) const override {
        const Mask face = Mask::Of(shape, canvas.Width(), canvas.Height());
        const Rect b = face.Bounds();
        const bool large = body == Body::Panel || body == Body::Card;
        DropShadow(canvas, face, 0, large ? 8 : 4, large ? 16 : 5, {0, 0, 0.02f, 0.55f});
        // Only bricks from tier 2 up glow. Tier 2 gets a radius of 8 at strength 0.65, tier 3 a
        // radius of 10 at 0.8. It comes before the face so that the light shows around the brick,
        // not over it.
        if (body == Body::Brick && tier >= 2) {
            Glow(canvas, face, 4.0f + 2 * tier, Lighten(base, 0.2f), 0.35f + 0.15f * tier);
        }
        canvas.Draw(face, LinearGradient({b.x, b.y}, Lighten(base, 0.14f), {b.x + b.w, b.y + b.h},
                                         Darken(base, 0.22f)));
        // Glassy rim: bright just inside the edge, fading inwards.
        const Mask rim =
            Mask::Of(Outline(Inflate(shape, -2.0f), 1.6f), canvas.Width(), canvas.Height());
        // The rim's opacity falls from 0.75 at the top to 0.15 at the bottom, as if lit from
        // above.
        canvas.Draw(rim, LinearGradient({0, b.y}, WithAlpha(Lighten(base, 0.6f), 0.75f),
                                        {0, b.y + b.h}, WithAlpha(Lighten(base, 0.3f), 0.15f)));
        Bevel(canvas, face, large ? 4 : 3, {1, 1, 1, 0.08f}, {0, 0, 0, 0.25f});
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const override {
        Glow(canvas, glyph, 4, Lighten(accent, 0.35f), 0.55f);
        // The dark copy one pixel lower separates a light glyph from its own glow, so it has to
        // come between the glow and the ink.
        canvas.Draw(glyph.Shifted(0, 1), WithAlpha(Darken(accent, 0.6f), 0.6f));
        canvas.Draw(glyph, ink);
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float h = float(canvas.Height());
        const float w = float(canvas.Width());
        const Color top = Hex("#1d2a66");
        const Color bottom = Hex("#0f1530");
        // Half behind the right edge, its lit side showing, in the margin every screen leaves
        // clear of text, buttons, bricks and cards.
        const Vec2 moon{w * 1.0f, h * 0.5f};
        const float radius = w * 0.055f;
        canvas.FillAll([=](Vec2 p) {
            // A starry sky over two rows of dark rolling hills, lit by a crescent moon.
            Color c = Mix(top, bottom, Smoothstep(0, 0.9f, p.y / h));
            const float d = Length(p - moon);
            // Moonlight reaches 55% of the width. Squaring it makes it drop quickly: halfway out
            // the tint is about 14%, not 28%.
            const float glow = Clamp01(1 - d / (w * 0.55f));
            c = Mix(c, Hex("#5d6fb8"), glow * glow * 0.55f);
            // Stars are hidden within 1.5 moon radii and regain full strength at 4.5, so none
            // crowd the moon.
            c = Mix(c, Hex("#fbf7df"), Stars(p, h) * Clamp01(d / (radius * 3) - 0.5f));
            c = Mix(c, MoonColour(p, moon, radius), Clamp01(radius - d + 0.5f));
            // The far ridge stays between 77% and 83% of the height and the near one between 84.5%
            // and 91.5%, so they never cross. Hills are mixed in after the sky, stars and moon,
            // and cover whatever falls behind them.
            const float far = h * 0.8f + std::sin(p.x / w * 5.0f + 1) * h * 0.03f;
            const float near = h * 0.88f + std::sin(p.x / w * 3.4f + 4) * h * 0.035f;
            c = Mix(c, Hex("#141a38"), Clamp01(p.y - far + 0.5f));
            return Mix(c, Hex("#0a0e23"), Clamp01(p.y - near + 0.5f));
        });
    }

    Shape Emblem(Rect box) const override { return MoonEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeNightLook() {
    return std::make_unique<NightLook>();
}

}  // namespace artgen
