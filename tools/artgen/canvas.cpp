/*
 * Holds a picture as float pixels and blends paints onto it through coverage masks. Pixels are
 * stored premultiplied by alpha, while paints, At and the 8-bit format use straight colours; Blend
 * and FromRgba8 convert on the way in, At on the way out. The drawing calls all end in Blend, so
 * each one composites over what is already there and their order matters.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

// Projects the point onto the axis and divides by its squared length, giving 0 at `from` and 1 at
// `to`. With an axis of {0, 512}, a point 128 down gives 128 * 512 / 512² = 0.25. The lower bound
// on the length avoids dividing by zero when both ends coincide; the result is then fromColor.
Paint LinearGradient(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
    const Vec2 axis = to - from;
    const float len2 = std::max(Dot(axis, axis), 1e-6f);
    return [=](Vec2 p) { return Mix(fromColor, toColor, Clamp01(Dot(p - from, axis) / len2)); };
}

// The radius is a divisor and must be above zero. Beyond it the outer colour continues.
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
    return [=](Vec2 p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * height, Color{0, 0, 0, 0}) {}

// Source-over with a straight source and a premultiplied destination. Red at alpha 0.5 over opaque
// white gives r = 0.5 + 0.5 = 1, g = b = 0.5 and alpha 1.
void Canvas::Blend(size_t index, Color c, float coverage) {
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) {
        return;
    }
    Color& dst = pixels_[index];
    dst.r = c.r * a + dst.r * (1 - a);
    dst.g = c.g * a + dst.g * (1 - a);
    dst.b = c.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
}

void Canvas::Draw(const Mask& coverage, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float cov = coverage.At(x, y) * opacity;
            if (cov > 0) {
                // Paints are sampled at the pixel's centre, hence the half-pixel offset.
                Blend(static_cast<size_t>(y) * width_ + x, paint({x + 0.5f, y + 0.5f}), cov);
            }
        }
    }
}

void Canvas::Draw(const Mask& coverage, Color color, float opacity) {
    Draw(coverage, Solid(color), opacity);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    Draw(Mask::Of(shape, width_, height_), paint, opacity);
}

void Canvas::Fill(const Shape& shape, Color color, float opacity) {
    Fill(shape, Solid(color), opacity);
}

// Blends at full coverage instead of overwriting, so a translucent paint lets the old pixels show
// through.
void Canvas::FillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Blend(static_cast<size_t>(y) * width_ + x, paint({x + 0.5f, y + 0.5f}), 1);
        }
    }
}

void Canvas::DrawImage(const Canvas& image, Rect dest, float opacity) {
    // Source pixels per destination pixel. An image 128 wide drawn 32 wide gives 4, so at the same
    // vertical scale 16 source pixels are averaged into one. The destination's sides must not be
    // zero.
    const float sx = image.width_ / dest.w;
    const float sy = image.height_ / dest.h;
    // The rectangle is rounded outwards to whole pixels and clipped to the canvas; if it lies
    // wholly outside, the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(dest.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dest.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(dest.x + dest.w)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(dest.y + dest.h)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Average the source pixels under this destination pixel (premultiplied).
            const float fx0 = (x - dest.x) * sx;
            const float fy0 = (y - dest.y) * sy;
            const int ix0 = std::clamp(static_cast<int>(fx0), 0, image.width_ - 1);
            const int iy0 = std::clamp(static_cast<int>(fy0), 0, image.height_ - 1);
            // The window holds at least one source pixel even when enlarging, where a step is
            // shorter than a pixel, so n below cannot be zero.
            const int ix1 =
                std::clamp(static_cast<int>(std::ceil(fx0 + sx)), ix0 + 1, image.width_);
            const int iy1 =
                std::clamp(static_cast<int>(std::ceil(fy0 + sy)), iy0 + 1, image.height_);
            Color sum{0, 0, 0, 0};
            for (int v = iy0; v < iy1; ++v) {
                for (int u = ix0; u < ix1; ++u) {
                    const Color& c = image.pixels_[static_cast<size_t>(v) * image.width_ + u];
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            }
            const float n = static_cast<float>((ix1 - ix0) * (iy1 - iy0));
            if (sum.a <= 0) {
                continue;
            }
            // Dividing by the summed alpha keeps transparent pixels from darkening the colour. One
            // opaque red pixel among three clear ones gives pure red at alpha 1 / 4. Blend expects
            // this straight form and multiplies by alpha again.
            const Color straight{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
            Blend(static_cast<size_t>(y) * width_ + x, straight, opacity);
        }
    }
}

// Coordinates are not checked and must lie inside the canvas. Clear pixels return zeros, which
// avoids a division by zero alpha.
Color Canvas::At(int x, int y) const {
    const Color& c = pixels_[static_cast<size_t>(y) * width_ + x];
    if (c.a <= 0) {
        return {0, 0, 0, 0};
    }
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

// Rows follow each other without padding, four bytes per pixel. Values are clamped and rounded, so
// 0.5 becomes 128.
std::vector<uint8_t> Canvas::Rgba8() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Color c = At(x, y);
            uint8_t* p = &out[(static_cast<size_t>(y) * width_ + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = byte(c.a);
        }
    }
    return out;
}

// The pitch is the length of a source row in bytes and may exceed width * 4. Input is straight
// alpha; multiplying it in here means that pixels with alpha 0 lose their colour.
Canvas Canvas::FromRgba8(const uint8_t* rgba, int width, int height, int pitch) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = rgba + static_cast<size_t>(y) * pitch + x * 4;
            const float a = p[3] / 255.0f;
            canvas.pixels_[static_cast<size_t>(y) * width + x] = {
                p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        }
    }
    return canvas;
}

}  // namespace artgen
