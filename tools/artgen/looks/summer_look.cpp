// CoolSummer: sea-breeze aqua and sand; bricks are bright sticker tiles with a thick white rim,
// a wave across the bottom and a droplet shine.
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"

namespace artgen {
namespace {

class SummerLook : public SkinLook {
  public:
    std::string_view Name() const override { return "CoolSummer"; }

    const Palette& Colors() const override {
        static const Palette palette{
            .background = Hex("#c9f1ea"),
            .panel = Hex("#ffffff"),
            .ink = Hex("#17576b"),
            .iconInk = Hex("#ffffff"),
            .button = Hex("#ff7a63"),
            .roundButton = Hex("#138a80"),
            .gold = Hex("#ffcc33"),
            .muted = Hex("#c7e0dc"),
            .alert = Hex("#ff4f5a"),
            .special = Hex("#0f4c63"),
        };
        return palette;
    }

    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int /*tier*/) const override {
        const int w = canvas.Width();
        const int h = canvas.Height();
        const Mask outer = Mask::Of(shape, w, h);
        const Rect b = outer.Bounds();
        const bool large = body == Body::Panel || body == Body::Card;
        DropShadow(canvas, outer, 0, large ? 7 : 4, large ? 12 : 4, {0.05f, 0.35f, 0.38f, 0.3f});
        const float rim = large ? 6.0f : body == Body::Brick ? 4.5f : 4.0f;
        canvas.Draw(outer, Color{1, 1, 1, 1});
        // A brick's sticker is cut out with a thin deep-sea line, so a sea-coloured tile still
        // stands off the sea behind it.
        if (body == Body::Brick)
            canvas.Fill(Outline(shape, 2.2f), WithAlpha(Colors().ink, 0.7f));
        const Shape inner = Inflate(shape, -rim);
        const Mask face = Mask::Of(inner, w, h);
        if (large) {
            canvas.Draw(face,
                        LinearGradient({0, b.y}, Hex("#f2fffc"), {0, b.y + b.h}, Hex("#fffaf0")));
            return;
        }
        canvas.Draw(face, LinearGradient({0, b.y}, Lighten(base, 0.12f), {0, b.y + b.h},
                                         Darken(base, 0.06f)));
        // A gentle wave of lighter water across the lower part.
        const float period = b.w / 1.5f;
        const Shape wave = [=](Vec2 p) {
            const float crest =
                b.y + b.h * 0.7f + std::sin((p.x - b.x) / period * 2 * kPi) * b.h * 0.05f;
            return crest - p.y;
        };
        canvas.Draw(face.Times(Mask::Of(wave, w, h)), Color{1, 1, 1, 0.18f});
        // Droplet shine in the top-left corner.
        const float r = std::min(b.w, b.h) * 0.07f;
        canvas.Fill(Circle({b.x + rim + r * 2.2f, b.y + rim + r * 2.2f}, r), Color{1, 1, 1, 0.75f});
        canvas.Fill(Circle({b.x + rim + r * 4.4f, b.y + rim + r * 1.6f}, r * 0.5f),
                    Color{1, 1, 1, 0.6f});
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const override {
        // Sticker lettering: a crisp offset shadow, no blur.
        canvas.Draw(glyph.Shifted(0, 3), WithAlpha(Darken(accent, 0.35f), 0.8f));
        canvas.Draw(glyph, ink);
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float h = float(canvas.Height());
        const float w = float(canvas.Width());
        const Vec2 sun{w * 0.82f, h * 0.08f};
        const float horizon = h * 0.3f;
        canvas.FillAll([=](Vec2 p) {
            // A beach: pale sky, a turquoise sea with rows of wave crests, warm sand below.
            const float wave = std::sin(p.x / w * 4 * kPi + std::floor(p.y / 70) * 1.7f) * 8;
            const Color sky = Mix(Hex("#c4f1ff"), Hex("#eafcff"), Clamp01(p.y / horizon));
            const float depth = Clamp01((p.y - horizon) / (h - horizon));
            Color sea = Mix(Hex("#6ad8d0"), Hex("#b4f0e6"), Smoothstep(0, 0.8f, depth));
            // Distance to the nearest multiple of 70: a value of 135 gives a remainder of -5, so 5
            // px.
            const float band = std::abs(std::remainder(p.y + wave, 70.0f));
            sea = Mix(sea, Color{1, 1, 1, 1}, Clamp01(2.2f - band) * 0.5f);
            // A one-pixel ramp centred on the horizon hides the sky below it without a jagged
            // edge.
            Color c = Mix(sky, sea, Clamp01(p.y - horizon + 0.5f));
            // Doubling the wave makes the shoreline swing 16 px either way.
            c = Mix(c, Hex("#fbe6bd"), Smoothstep(0.86f, 0.88f, (p.y + wave * 2) / h));
            const float glow = Clamp01(1 - Length(p - sun) / (w * 0.45f));
            return Mix(c, Hex("#fff6c8"), glow * glow * 0.8f);
        });
    }

    Shape Emblem(Rect box) const override { return IceLollyEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeCoolSummerLook() {
    return std::make_unique<SummerLook>();
}

}  // namespace artgen
