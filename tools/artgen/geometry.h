/*
 * Small vector, rectangle and ramp helpers for the shape and painting code. They work on plain
 * values and share no state. Coordinates have y pointing down, which is why a positive angle turns
 * clockwise on screen.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace artgen {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0;
    float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
// (1, 0) turned by kPi / 2 gives about (0, 1), which is straight down.
inline Vec2 Rotated(Vec2 a, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// Point on a circle; angle 0 points right, angles grow clockwise (y points down).
inline Vec2 Polar(Vec2 centre, float radius, float radians) {
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}

// Axis-aligned rectangle in pixels, y down.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    Vec2 Centre() const { return {x + w / 2, y + h / 2}; }
    // The size isn't clamped: d must stay below half the shorter side to leave a positive one. A
    // negative d grows the rectangle.
    Rect Inset(float d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// The edges must differ, as their distance is the divisor. Halfway between them t is 0.5 and the
// result 0.25 * 2 = 0.5.
inline float Smoothstep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

}  // namespace artgen
