// NOTEBOOK: lined exercise-book paper; bricks are marker-washed squares sketched in coloured
// ink with hatching, buttons are highlighter strokes.
#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/looks/looks.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

const Color kPaper = Hex("#fdfaf1");
// How much marker a brick's face holds over the paper (more on the big values).
constexpr float kBrickWash = 0.62f;

// Paper grain: a faint, fine mottling.
Color Grain(Color c, Vec2 p) {
    return Darken(c, FractalNoise(p.x / 3, p.y / 3, 2, 5) * 0.05f);
}

class NotebookLook : public SkinLook {
  public:
    std::string_view Name() const override { return "NOTEBOOK"; }

    const Palette& Colors() const override {
        static const Palette palette{
            .background = kPaper,
            .panel = Hex("#fffdf7"),
            .ink = Hex("#263a8c"),
            .iconInk = Hex("#263a8c"),
            .button = Hex("#ffe14a"),
            .roundButton = Hex("#9fdcff"),
            .gold = Hex("#f4c20d"),
            .muted = Hex("#cfc8b8"),
            .alert = Hex("#e0453a"),
            .special = Hex("#3a3a3a"),
        };
        return palette;
    }

    // Digits in ballpoint ink over light marker and in white gel pen over dark marker, so every
    // value reads (the marker's own shade sat tone on tone on the big values' faces).
    Color NumberColor(int value) const override {
        const Color face = Mix(kPaper, BrickColor(value), kBrickWash);
        return Luminance(face) > 0.4f ? Colors().ink : Colors().panel;
    }
    Color RingColor(int value) const override { return Darken(BrickColor(value), 0.1f); }
    float CornerRadius(Body body, float size) const override {
        return body == Body::Brick ? size * 0.1f : SkinLook::CornerRadius(body, size);
    }

    Shape Hand(Shape shape, int seed) const override {
        return Wobble(std::move(shape), 1.3f, 22, seed);
    }

    void PaintBody(Canvas& canvas, const Shape& shape, Color base, Body body,
                   int tier) const override {
        const int w = canvas.Width();
        const int h = canvas.Height();
        const Mask face = Mask::Of(shape, w, h);
        const bool large = body == Body::Panel || body == Body::Card;
        if (large) {
            // A sheet of paper lying on the page, lightly lifted.
            DropShadow(canvas, face, 3, 5, 8, {0.25f, 0.22f, 0.15f, 0.22f});
            const Rect b = face.Bounds();
            canvas.Draw(face, [&](Vec2 p) {
                const float row = std::abs(std::remainder(p.y - b.y - 18, 34.0f));
                const float ruled = p.y > b.y + 40 ? Clamp01(1.2f - row) * 0.5f : 0.0f;
                return Mix(Grain(base, p), Hex("#9cc3e6"), ruled);
            });
            canvas.Fill(Hand(Outline(shape, 2.5f), 31), Colors().ink, 0.85f);
            return;
        }
        const Color ink = body == Body::Brick ? Darken(base, 0.1f) : Colors().ink;
        // Bricks are filled in with marker, firmly enough that every value keeps its colour.
        const float wash = body == Body::Brick ? kBrickWash + 0.04f * tier : 0.85f;
        canvas.Draw(face, [&](Vec2 p) {
            // Marker strokes leave slightly uneven colour.
            const float streak = ValueNoise(p.x / 40, p.y / 4, 9) * 0.08f;
            return Grain(Mix(kPaper, base, Clamp01(wash - streak)), p);
        });
        if (body == Body::Brick) {
            const float spacing = 9.0f - tier * 1.5f;
            canvas.Draw(face, [&](Vec2 p) {
                const float d = std::abs(std::remainder(p.x + p.y, spacing));
                return WithAlpha(base, Clamp01(1.1f - d) * 0.32f);
            });
        }
        // Sketched outline: a firm stroke and a looser second pass.
        canvas.Fill(Outline(shape, 2.6f), ink);
        canvas.Fill(Hand(Outline(Translate(shape, {1.2f, -0.8f}), 1.2f), 77), ink, 0.55f);
    }

    void PaintGlyph(Canvas& canvas, const Mask& glyph, Color ink, Color /*accent*/) const override {
        canvas.Draw(glyph, [&](Vec2 p) {
            // Ballpoint ink pools a little: darker and lighter spots along the strokes.
            return Darken(ink, ValueNoise(p.x / 2.5f, p.y / 2.5f, 13) * 0.2f);
        });
    }

    void PaintBackdrop(Canvas& canvas) const override {
        const float w = float(canvas.Width());
        constexpr float kLine = 34;
        const float margin = w * 0.13f;
        canvas.FillAll([=](Vec2 p) {
            // The grain repeats with the ruling, each band as the one above it, so the picture
            // the first screen waits for compresses to a few kilobytes; the seam is under a line.
            const float band = std::fmod(p.y - 60 + kLine * 4, kLine);
            Color c = Grain(kPaper, {p.x, band});
            const float row = std::abs(std::remainder(p.y - 60, kLine));
            if (p.y > 60 - kLine / 2) {
                c = Mix(c, Hex("#9cc3e6"), Clamp01(1.3f - row) * 0.8f);
            }
            const float col = std::abs(p.x - margin);
            return Mix(c, Hex("#ef8a8a"), Clamp01(1.6f - col) * 0.9f);
        });
    }

    Shape Emblem(Rect box) const override { return PencilEmblem(box); }
};

}  // namespace

std::unique_ptr<SkinLook> MakeNotebookLook() {
    return std::make_unique<NotebookLook>();
}

}  // namespace artgen
