// DAY: warm light backdrop, glossy candy-coloured bricks standing on a darker lip.
#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

class DayLook : public SkinLook {
  public:
    std::string_view Name() const override { return "DAY"; }

    const Palette& Colors() const override {
        // Built on the first call and kept for the life of the program, so the returned reference
        // stays valid.
        static const Palette palette{
            .background = Hex("#fbf3e6"),
            .panel = Hex("#fffaf3"),
            .ink = Hex("#5b4636"),
            .iconInk = Hex("#ffffff"),
            .button = Hex("#ff9a2e"),
            .roundButton = Hex("#176d64"),
            .gold = Hex("#ffc231"),
            .muted = Hex("#ddd2c4"),
            .alert = Hex("#f2444a"),
            .special = Hex("#3f3950"),
        };
        return palette;
    }

    // The tier is ignored: bricks of different values differ here only by their base colour.
    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int /*tier*/) const override {
        const Mask face = Mask::Of(shape, canvas.Width(), canvas.Height());
        const Rect bounds = face.Bounds();
        if (body == Body::Panel || body == Body::Card) {
            DropShadow(canvas, face, 0, 6, 14, {0.36f, 0.24f, 0.12f, 0.22f});
            // Drawn before the face, which then covers all but the lowest 5 pixels; that strip
            // reads as the sheet's thickness.
            canvas.Draw(face.Shifted(0, 5), Darken(base, 0.12f));
            canvas.Draw(face, LinearGradient({0, bounds.y}, base, {0, bounds.y + bounds.h},
                                             Darken(base, 0.03f)));
            Bevel(canvas, face, 3, {1, 1, 1, 0.9f}, {0.4f, 0.3f, 0.2f, 0.06f});
            return;
        }
        const int lip = body == Body::Coin ? 4 : 6;
        // The shadow lies one pixel lower than the lip, otherwise the lip would hide most of it.
        DropShadow(canvas, face, 0, lip + 1, 3, {0.3f, 0.18f, 0.08f, 0.25f});
        canvas.Draw(face.Shifted(0, lip), Darken(base, 0.3f));
        canvas.Draw(face, LinearGradient({0, bounds.y}, Lighten(base, 0.16f),
                                         {0, bounds.y + bounds.h}, base));
        Bevel(canvas, face, 3, {1, 1, 1, 0.35f}, {0, 0, 0, 0.1f});
        // Soft gloss across the upper part of the face.
        const Shape gloss = Ellipse({bounds.Centre().x, bounds.y + bounds.h * 0.16f},
                                    bounds.w * 0.42f, bounds.h * 0.14f);
        // Multiplying by the face keeps the gloss from spilling past the outline. The ellipse
        // covers roughly 2% to 30% of the height, with an edge softened by 12% of it.
        canvas.Draw(face.Times(Mask::Of(gloss, canvas.Width(), canvas.Height(), bounds.h * 0.12f)),
                    Color{1, 1, 1, 0.22f});
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color accent) const override {
        // The shadow takes a darkened accent instead of black, so it blends with the button
        // beneath the glyph.
        canvas.Draw(glyph.Shifted(0, 2).Blurred(1.5f), WithAlpha(Darken(accent, 0.5f), 0.45f));
        canvas.Draw(glyph, ink);
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float h = float(canvas.Height());
        const float w = float(canvas.Width());
        const Color sky = Hex("#aee0fb");
        const Color haze = Hex("#fff3df");
        canvas.FillAll([=](Vec2 p) {
            // A clear morning sky warming towards the bottom, with soft drifting clouds.
            const Color base = Mix(sky, haze, Smoothstep(0.05f, 0.8f, p.y / h));
            // Both noise scales come from the width, so clouds stay about twice as wide as they
            // are tall whatever the canvas height.
            const float n = FractalNoise(p.x / (w * 0.45f), p.y / (w * 0.22f), 4, 7);
            // Only noise above 0.52 shows as cloud. Clouds start to thin at 40% of the height and
            // are gone by 75%: on a 1000 pixel canvas, from 400 to 750.
            const float cloud =
                Smoothstep(0.52f, 0.72f, n) * (1 - Smoothstep(0.4f, 0.75f, p.y / h));
            return Mix(base, {1, 1, 1, 1}, cloud * 0.85f);
        });
    }

    Shape Emblem(Rect box) const override { return SunEmblem(box); }
};

}  // namespace

// The class is local to this source file, so callers get it through this function and own the
// result.
std::unique_ptr<SkinLook> MakeDayLook() {
    return std::make_unique<DayLook>();
}

}  // namespace artgen
