#pragma once

#include <string_view>

namespace artgen {

// Straight-alpha sRGB colour, channels 0..1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

namespace detail {
constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
}  // namespace detail

// "#rgb", "#rrggbb" or "#rrggbbaa"; anything else gives opaque magenta so a typo shows at once.
// constexpr so colour literals inside per-pixel code cost nothing.
constexpr Color Hex(std::string_view text) {
    const Color invalid{1, 0, 1, 1};
    if (text.empty() || text[0] != '#') {
        return invalid;
    }
    text.remove_prefix(1);
    int digits[8] = {};
    for (size_t i = 0; i < text.size() && i < 8; ++i) {
        digits[i] = detail::HexDigit(text[i]);
        if (digits[i] < 0) {
            return invalid;
        }
    }
    if (text.size() == 3) {
        return {digits[0] / 15.0f, digits[1] / 15.0f, digits[2] / 15.0f, 1};
    }
    if (text.size() != 6 && text.size() != 8) {
        return invalid;
    }
    auto byte = [&](int i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f; };
    return {byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 1.0f};
}

constexpr Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}
inline Color Lighten(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
inline Color Darken(Color c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}
inline Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// Relative luminance (0 black .. 1 white) of the opaque colour.
float Luminance(Color c);

// The colour of CIE lightness L* (0..100), chroma C* and hue angle h (degrees) under D65; where
// that lies outside sRGB, the most saturated colour of that lightness and hue that fits.
Color FromLch(float lightness, float chroma, float hueDegrees);

// Same hue, with brightness and saturation set (HSV value and saturation, 0..1).
Color WithBrightness(Color c, float value, float saturation);

}  // namespace artgen
