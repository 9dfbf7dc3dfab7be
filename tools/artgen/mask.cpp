/*
 * Turns signed-distance shapes into per-pixel coverage and combines the results. Rasterising
 * samples the shape function, negative inside, at block centres first and at single pixels only
 * near an edge. The other operations return a new mask and leave their source unchanged, so calls
 * can be chained. Products and differences walk two value arrays with one index, so both masks
 * must have the same size.
 */
#include "tools/artgen/mask.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// One horizontal or vertical running-sum box blur pass.
void BoxPass(const std::vector<float>& in, std::vector<float>& out, int w, int h, int r,
             bool horizontal) {
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float scale = 1.0f / (2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto index = [&](int i) {
            return horizontal ? static_cast<size_t>(line) * w + i
                              : static_cast<size_t>(i) * w + line;
        };
        // Samples beyond the line count as 0, so a blur fades towards the canvas border.
        auto sample = [&](int i) { return (i < 0 || i >= len) ? 0.0f : in[index(i)]; };
        float sum = 0;
        // Fills the window centred on pixel 0; the loop below only slides it.
        for (int i = -r; i <= r; ++i) {
            sum += sample(i);
        }
        for (int i = 0; i < len; ++i) {
            out[index(i)] = sum * scale;
            sum += sample(i + r + 1) - sample(i - r);
        }
    }
}

}  // namespace

Mask::Mask(int width, int height)
    : width_(width), height_(height), values_(static_cast<size_t>(width) * height, 0.0f) {}

Mask Mask::Of(const Shape& shape, int width, int height, float feather) {
    Mask m(width, height);
    // Test blocks by the distance at their centre first: most blocks are wholly inside or
    // outside. The margin allows for shapes whose distance stretches a little (Wobble).
    constexpr int kBlock = 8;
    constexpr float kStretch = 1.5f;
    const float edge = 0.5f * feather;
    for (int by = 0; by < height; by += kBlock) {
        for (int bx = 0; bx < width; bx += kBlock) {
            const int bw = std::min(kBlock, width - bx);
            const int bh = std::min(kBlock, height - by);
            // Half the block diagonal times the stretch: about 8.5 px for a full block. A shape
            // that stretches distance by more than kStretch could lose pieces at block borders.
            const float reach = 0.5f * std::sqrt(float(bw * bw + bh * bh)) * kStretch;
            const float d = shape({bx + bw / 2.0f, by + bh / 2.0f});
            // Skipped blocks keep the 0 set by the constructor.
            if (d - reach > edge) {
                continue;
            }
            const bool inside = d + reach < -edge;
            for (int y = by; y < by + bh; ++y) {
                for (int x = bx; x < bx + bw; ++x) {
                    // Sampled at pixel centres: with feather 1, distance 0 gives 0.5, -0.5 gives
                    // full coverage and 0.5 gives none. The feather must be above zero.
                    m.At(x, y) =
                        inside ? 1.0f : Clamp01(0.5f - shape({x + 0.5f, y + 0.5f}) / feather);
                }
            }
        }
    }
    return m;
}

Mask Mask::Blurred(float radius) const {
    if (radius < 0.5f) {
        return *this;
    }
    // Three box passes of this width approximate a Gaussian of sigma ~ radius / 2.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    Mask result = *this;
    std::vector<float> tmp(values_.size());
    // Each round goes across into tmp and down back into result, so the finished values end up in
    // result.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(result.values_, tmp, width_, height_, r, true);
        BoxPass(tmp, result.values_, width_, height_, r, false);
    }
    return result;
}

Mask Mask::Shifted(int dx, int dy) const {
    Mask m(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int sx = x - dx;
            const int sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < width_ && sy < height_) {
                m.At(x, y) = At(sx, sy);
            }
        }
    }
    return m;
}

Mask Mask::Times(const Mask& other) const {
    Mask m = *this;
    for (size_t i = 0; i < values_.size(); ++i) {
        m.values_[i] *= other.values_[i];
    }
    return m;
}

Mask Mask::Minus(const Mask& other) const {
    Mask m = *this;
    for (size_t i = 0; i < values_.size(); ++i) {
        // Keeps coverage where the other mask has none; partial edges multiply, so they stay
        // smooth.
        m.values_[i] *= 1 - other.values_[i];
    }
    return m;
}

Mask Mask::Scaled(float factor) const {
    Mask m = *this;
    for (float& v : m.values_) {
        v = Clamp01(v * factor);
    }
    return m;
}

Rect Mask::Bounds() const {
    // Starts inverted, so the first covered pixel sets all four sides.
    int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Fainter coverage, such as the tail of a blur, does not widen the box.
            if (At(x, y) > 0.01f) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                // The far sides are exclusive: a single pixel at x = 5 gives x0 = 5, x1 = 6 and
                // width 1.
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    if (x1 <= x0) {
        return {};
    }
    return {float(x0), float(y0), float(x1 - x0), float(y1 - y0)};
}

}  // namespace artgen
