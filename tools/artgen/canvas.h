#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/artgen/color.h"
#include "tools/artgen/mask.h"

namespace artgen {

// Colour as a function of the pixel centre: flat colours, gradients, procedural materials.
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
Paint LinearGradient(Vec2 from, Color fromColor, Vec2 to, Color toColor);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

// An RGBA picture being painted; layers are composited source-over.
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return {0, 0, float(width_), float(height_)}; }

    void Draw(const Mask& coverage, const Paint& paint, float opacity = 1);
    void Draw(const Mask& coverage, Color color, float opacity = 1);
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
    void Fill(const Shape& shape, Color color, float opacity = 1);
    // Paints every pixel, e.g. a backdrop.
    void FillAll(const Paint& paint);
    // Composites another canvas resampled (area average) into the destination rectangle.
    void DrawImage(const Canvas& image, Rect dest, float opacity = 1);
    // Straight-alpha colour of one pixel.
    Color At(int x, int y) const;
    // Straight-alpha 8-bit RGBA, top row first.
    std::vector<uint8_t> Rgba8() const;
    static Canvas FromRgba8(const uint8_t* rgba, int width, int height, int pitch);

  private:
    void Blend(size_t index, Color c, float coverage);

    int width_;
    int height_;
    std::vector<Color> pixels_;  // premultiplied
};

}  // namespace artgen
