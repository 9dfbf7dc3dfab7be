#pragma once

#include <vector>

#include "tools/artgen/shape.h"

namespace artgen {

// Coverage per pixel, 0..1: what a shape, a glyph run or a blurred glow covers.
class Mask {
  public:
    Mask(int width, int height);
    // Rasterises a shape; `feather` widens the edge ramp (1 = crisp anti-aliased edge).
    static Mask Of(const Shape& shape, int width, int height, float feather = 1);

    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
    float& At(int x, int y) { return values_[static_cast<size_t>(y) * width_ + x]; }

    // Approximately Gaussian blur with the given radius in pixels.
    Mask Blurred(float radius) const;
    // Moved by whole pixels; uncovered pixels become 0.
    Mask Shifted(int dx, int dy) const;
    Mask Times(const Mask& other) const;
    Mask Minus(const Mask& other) const;
    Mask Scaled(float factor) const;
    // Smallest rectangle holding every covered pixel (empty rect when nothing is covered).
    Rect Bounds() const;

  private:
    int width_;
    int height_;
    std::vector<float> values_;
};

}  // namespace artgen
