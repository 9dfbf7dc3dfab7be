#include "tools/artgen/color.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

float Linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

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
