/*
 * Composes the home-screen icons from a gradient backdrop and three bricks drawn in a skin's look,
 * then saves them as PNG files. The backdrop is painted first because the bricks blend over it,
 * and the chosen shape sets both its outline and how far the bricks keep from the edge. Brick
 * positions are fractions of that inner box, so one layout serves every size. Results and failures
 * are collected in the caller's report.
 */
#include "tools/artgen/app_icon_painter.h"

#include <memory>
#include <string>

#include "tools/artgen/looks/looks.h"
#include "tools/artgen/png_io.h"
#include "tools/artgen/shape.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

constexpr int kIconSizes[] = {192, 512};

// A brick of the icon, in units of the icon's content box (0..1, y down).
struct IconBrick {
    int value;
    float x, y, size;
};
// Drawn back to front: the two small bricks peek out above the big one.
constexpr IconBrick kBricks[] = {
    {2, 0.04f, 0.00f, 0.38f},
    {4, 0.58f, 0.04f, 0.38f},
    {2048, 0.17f, 0.34f, 0.66f},
};

void PaintBrick(Canvas& canvas, const SkinLook& look, const TextRenderer& digits,
                const IconBrick& brick, Rect content) {
    const float side = brick.size * content.w;
    const Rect face{content.x + brick.x * content.w, content.y + brick.y * content.h, side, side};
    const Color base = look.BrickColor(brick.value);
    // Matches ValueTier for the three bricks used here: 2 and 4 fall in band 0, 2048 in band 3.
    const int tier = brick.value >= 1024 ? 3 : 0;
    look.PaintBody(canvas, RoundedRect(face, look.CornerRadius(Body::Brick, side)), base,
                   Body::Brick, tier);
    // The same proportions as the game's bricks: four digits fit inside the rim.
    const Rect box{face.x + side * 0.16f, face.y + side * 0.30f, side * 0.68f, side * 0.40f};
    const Mask number =
        digits.Fit(std::to_string(brick.value), box, canvas.Width(), canvas.Height());
    look.PaintGlyph(canvas, number, look.NumberColor(brick.value), base);
}

}  // namespace

Canvas PaintAppIconBackdrop(int pixels, IconShape shape) {
    Canvas canvas(pixels, pixels);
    const float size = float(pixels);
    // The maskable square reaches one pixel past the canvas on each side, so its edge lies outside
    // the picture and the border pixels are fully covered.
    const Shape square = shape == IconShape::Maskable
                             ? RoundedRect({-1, -1, size + 2, size + 2}, 0)
                             : RoundedRect({0, 0, size, size}, size * 0.22f);
    canvas.Fill(square, LinearGradient({0, 0}, Hex("#5a3e9e"), {0, size}, Hex("#24163f")));
    // The glow goes through the backdrop's own mask, otherwise it would tint the clear corners of
    // the rounded icon. Both of its stops share one colour and differ only in alpha.
    const Mask inside = Mask::Of(square, pixels, pixels);
    canvas.Draw(inside, RadialGradient({size * 0.5f, size * 0.42f}, size * 0.5f, Hex("#ffb85a66"),
                                       Hex("#ffb85a00")));
    return canvas;
}

Canvas PaintAppIcon(const SkinLook& look, const TextRenderer& digits, int size, IconShape shape) {
    Canvas canvas = PaintAppIconBackdrop(size, shape);
    // Maskable content stays inside the safe circle; rounded icons may use more of the square.
    const float margin = size * (shape == IconShape::Maskable ? 0.22f : 0.14f);
    const Rect content = Rect{0, 0, float(size), float(size)}.Inset(margin);
    for (const IconBrick& brick : kBricks) {
        PaintBrick(canvas, look, digits, brick, content);
    }
    return canvas;
}

void WriteAppIcons(const fs::path& outDir, const TextRenderer& digits, GeneratorReport& out) {
    const fs::path dir = outDir / "Icons";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        out.errors.push_back("cannot create " + dir.string() + ": " + ec.message());
        return;
    }
    const std::unique_ptr<SkinLook> look = MakeDayLook();
    for (int size : kIconSizes) {
        for (IconShape shape : {IconShape::Rounded, IconShape::Maskable}) {
            const std::string name = (shape == IconShape::Maskable ? "maskable-" : "icon-") +
                                     std::to_string(size) + ".png";
            std::string error;
            // A failed save is recorded and the loop goes on, so one bad file does not cost the
            // other icons.
            if (SavePng(PaintAppIcon(*look, digits, size, shape), dir / name, error)) {
                ++out.sprites;
            } else {
                out.errors.push_back(error);
            }
        }
    }
}

}  // namespace artgen
