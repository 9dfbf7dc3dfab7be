#include "tools/artgen/brick_painter.h"

#include <bit>
#include <cmath>
#include <string>

#include "tools/artgen/asset_catalog.h"

namespace artgen {
namespace {

// The brick's face; the margin below leaves room for the looks' lips and shadows.
constexpr Rect kFace{6, 5, 116, 113};
// Where the digits go: wide enough for four digits inside the rings.
constexpr Rect kDigits{22, 38, 84, 52};

Shape FaceShape(const SkinLook& look, float inset) {
    const Rect r = kFace.Inset(inset);
    return RoundedRect(r, std::max(2.0f, look.CornerRadius(Body::Brick, kFace.w) - inset));
}

Shape Sparkle(Vec2 centre, float size) {
    return Inflate(Star(centre, size, size * 0.3f, 4), 0.6f);
}

}  // namespace

int ValueTier(int value) {
    if (value < 2) {
        return 3;
    }
    const int exponent = std::countr_zero(static_cast<unsigned>(value));
    return std::min(3, (exponent - 1) / 3);
}

void BrickPainter::PaintRings(Canvas& canvas, int tier, Color ring, int sparkles,
                              Color sparkle) const {
    const int size = canvas.Width();
    const int rings = tier == 3 ? 1 : tier;
    for (int i = 0; i < rings; ++i) {
        const Shape band = Outline(FaceShape(look_, 8.0f + 6.0f * i), tier == 3 ? 3.5f : 2.5f);
        look_.PaintGlyph(canvas, Mask::Of(look_.Hand(band, 40 + i), size, size), ring, ring);
    }
    // Diagonal pairs first so one or two sparkles sit balanced; the top-left corner comes last.
    const Vec2 corners[4] = {{101, 26}, {27, 98}, {101, 98}, {27, 26}};
    for (int i = 0; i < sparkles && i < 4; ++i) {
        const Mask star = Mask::Of(Sparkle(corners[i], 7.5f), size, size);
        look_.PaintGlyph(canvas, star, sparkle, sparkle);
    }
}

Canvas BrickPainter::Paint(int value) const {
    Canvas canvas(kBrickSize, kBrickSize);
    const Palette& colors = look_.Colors();
    if (value == kOverLimitValue) {
        look_.PaintBody(canvas, look_.Hand(FaceShape(look_, 0), 7), colors.special, Body::Brick, 3);
        PaintRings(canvas, 3, colors.gold, 4, colors.gold);
        const Shape star = Inflate(Star({64, 64}, 34, 15, 5), 2);
        look_.PaintGlyph(canvas, Mask::Of(look_.Hand(star, 9), kBrickSize, kBrickSize), colors.gold,
                         colors.special);
        return canvas;
    }
    const int tier = ValueTier(value);
    const Color base = look_.BrickColor(value);
    look_.PaintBody(canvas, look_.Hand(FaceShape(look_, 0), value), base, Body::Brick, tier);
    const int sparkles = tier == 3 ? std::countr_zero(static_cast<unsigned>(value)) - 9 : 0;
    // Gold sparkles vanish on gold bricks: there they take the digits' colour instead.
    const Color number = look_.NumberColor(value);
    const bool goldLike = std::abs(Luminance(base) - Luminance(colors.gold)) < 0.15f;
    PaintRings(canvas, tier, look_.RingColor(value), sparkles, goldLike ? number : colors.gold);
    const Mask digits = digits_.Fit(std::to_string(value), kDigits, kBrickSize, kBrickSize);
    look_.PaintGlyph(canvas, digits, number, base);
    return canvas;
}

}  // namespace artgen
