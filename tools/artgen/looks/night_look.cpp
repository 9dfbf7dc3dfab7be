// NIGHT: deep navy backdrop, jewel-toned tiles with glassy rims and a soft glow.
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"

namespace artgen {
namespace {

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
        if (body == Body::Brick && tier >= 2) {
            Glow(canvas, face, 4.0f + 2 * tier, Lighten(base, 0.2f), 0.35f + 0.15f * tier);
        }
        canvas.Draw(face, LinearGradient({b.x, b.y}, Lighten(base, 0.14f), {b.x + b.w, b.y + b.h},
                                         Darken(base, 0.22f)));
        // Glassy rim: bright just inside the edge, fading inwards.
        const Mask rim =
            Mask::Of(Outline(Inflate(shape, -2.0f), 1.6f), canvas.Width(), canvas.Height());
        canvas.Draw(rim, LinearGradient({0, b.y}, WithAlpha(Lighten(base, 0.6f), 0.75f),
                                        {0, b.y + b.h}, WithAlpha(Lighten(base, 0.3f), 0.15f)));
        Bevel(canvas, face, large ? 4 : 3, {1, 1, 1, 0.08f}, {0, 0, 0, 0.25f});
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const override {
        Glow(canvas, glyph, 4, Lighten(accent, 0.35f), 0.55f);
        canvas.Draw(glyph.Shifted(0, 1), WithAlpha(Darken(accent, 0.6f), 0.6f));
        canvas.Draw(glyph, ink);
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float h = float(canvas.Height());
        const float w = float(canvas.Width());
        const Color top = Hex("#27357a");
        const Color bottom = Hex("#121834");
        // Low on the left, in the gap every screen leaves there: under the home screen's logo
        // and beside its buttons, under the game-over board picture, clear of the captions.
        const Vec2 moon{w * 0.16f, h * 0.615f};
        canvas.FillAll([=](Vec2 p) {
            // Moonlit sky over two rows of dark rolling hills.
            Color c = Mix(top, bottom, Smoothstep(0, 0.9f, p.y / h));
            const float glow = Clamp01(1 - Length(p - moon) / (w * 0.6f));
            c = Mix(c, Hex("#6f82c9"), glow * glow * 0.6f);
            c = Mix(c, Hex("#f3f1dc"), Clamp01(w * 0.06f - Length(p - moon) + 0.5f));
            const float far = h * 0.8f + std::sin(p.x / w * 5.0f + 1) * h * 0.03f;
            const float near = h * 0.88f + std::sin(p.x / w * 3.4f + 4) * h * 0.035f;
            c = Mix(c, Hex("#161d3d"), Clamp01(p.y - far + 0.5f));
            return Mix(c, Hex("#0c1027"), Clamp01(p.y - near + 0.5f));
        });
    }

    Shape Emblem(Rect box) const override { return MoonEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeNightLook() {
    return std::make_unique<NightLook>();
}

}  // namespace artgen
