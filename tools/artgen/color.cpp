#include "tools/artgen/color.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

float Linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float Encode(float v) {
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

// CIE L*C*h (D65) to linear sRGB; false when the colour lies outside the sRGB gamut.
bool LchToLinear(float lightness, float chroma, float hueDegrees, float rgb[3]) {
    const float h = hueDegrees * 3.14159265f / 180;
    const float a = chroma * std::cos(h), b = chroma * std::sin(h);
    const float fy = (lightness + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    auto inverse = [](float t) {
        return t > 6.0f / 29 ? t * t * t : 3 * (6.0f / 29) * (6.0f / 29) * (t - 4.0f / 29);
    };
    const float x = 0.95047f * inverse(fx), y = inverse(fy), z = 1.08883f * inverse(fz);
    rgb[0] = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    rgb[1] = -0.9692660f * x + 1.8760108f * y + 0.0415560f * z;
    rgb[2] = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
    return std::all_of(rgb, rgb + 3, [](float v) { return v >= -0.0001f && v <= 1.0001f; });
}

}  // namespace

Color FromLch(float lightness, float chroma, float hueDegrees) {
    float rgb[3];
    // Out of gamut: keep lightness and hue, give up chroma until it fits.
    while (!LchToLinear(lightness, chroma, hueDegrees, rgb) && chroma > 0) {
        chroma = std::max(0.0f, chroma - 1);
    }
    return {Encode(std::clamp(rgb[0], 0.0f, 1.0f)), Encode(std::clamp(rgb[1], 0.0f, 1.0f)),
            Encode(std::clamp(rgb[2], 0.0f, 1.0f)), 1};
}

float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

Color WithBrightness(Color c, float value, float saturation) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    if (maxC <= 0 || maxC == minC) {
        return {value, value, value, c.a};
    }
    // Keep the hue: express each channel as its position between min and max.
    auto channel = [&](float v) {
        const float t = (v - minC) / (maxC - minC);
        return value * (1 - saturation + saturation * t);
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

}  // namespace artgen
