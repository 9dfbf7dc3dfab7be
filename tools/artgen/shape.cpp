/*
 * Builds shapes as functions from a point to a signed distance: negative inside, zero on the edge,
 * positive outside. Primitives compute it directly, while the combinators wrap other shapes and
 * adjust either the point passed in or the distance that comes back. Everything is captured by
 * value, so a shape stays usable after its inputs are gone. Some results only approximate the
 * distance, which matters to code that skips areas by it, as Mask::Of does.
 */
#include "tools/artgen/shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/artgen/noise.h"

namespace artgen {

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

Shape Ellipse(Vec2 centre, float rx, float ry) {
    // Scaled-circle distance: exact on the axes, close enough elsewhere for moderate ratios.
    const float k = std::min(rx, ry);
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        const Vec2 n{d.x / rx, d.y / ry};
        return (Length(n) - 1) * k;
    };
}

Shape RoundedRect(Rect rect, float radius) {
    const Vec2 c = rect.Centre();
    // Half-size of the core box left after taking the corner radius off each side.
    const Vec2 half{rect.w / 2 - radius, rect.h / 2 - radius};
    return [=](Vec2 p) {
        const Vec2 d{std::abs(p.x - c.x) - half.x, std::abs(p.y - c.y) - half.y};
        const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        // The first term measures outside the core, the second inside it. For a 20 x 10 rectangle
        // with radius 2, the centre gives d = (-8, -3), so 0 - 3 - 2 = -5, the distance to the
        // nearer sides.
        return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
    };
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a;
        const Vec2 ba = b - a;
        const float len2 = Dot(ba, ba);
        // Position of the nearest point along the segment; clamping it makes the ends round. When
        // both ends coincide, 0 turns the capsule into a circle instead of dividing by zero.
        const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
        return Length(pa - ba * h) - radius;
    };
}

Shape Polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        float best = 1e9f;
        bool inside = false;
        const size_t n = pts.size();
        // j trails i and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 e = pts[j] - pts[i];
            const Vec2 w = p - pts[i];
            const float len2 = Dot(e, e);
            const float h = len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0;
            best = std::min(best, Length(w - e * h));
            // One strict comparison on each end counts a shared vertex once and skips horizontal
            // edges, which would divide by zero below.
            const bool crosses = (pts[i].y > p.y) != (pts[j].y > p.y);
            if (crosses &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
                // Each edge crossed to the right flips the state, so an area enclosed twice counts
                // as outside.
                inside = !inside;
            }
        }
        return inside ? -best : best;
    };
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at -pi/2, straight up with y growing downward. Five points give ten vertices 36
        // degrees apart, alternating between the outer and inner radius.
        const float angle = rotation - kPi / 2 + i * kPi / points;
        pts.push_back(Polar(centre, i % 2 == 0 ? outer : inner, angle));
    }
    return Polygon(std::move(pts));
}

Shape Arc(Vec2 centre, float radius, float width, float from, float to) {
    const float mid = (from + to) / 2;
    const float half = std::abs(to - from) / 2;
    const Vec2 endA = Polar(centre, radius, from);
    const Vec2 endB = Polar(centre, radius, to);
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float angle = std::atan2(d.y, d.x) - mid;
        // Wraps the angle from the arc's middle into -pi..pi, so arcs may cross the atan2 seam.
        // For 170 to 190 degrees, a point at -175 is -355 from the middle, wraps to 5 and lies
        // within the half-sweep of 10.
        angle = std::remainder(angle, 2 * kPi);
        if (std::abs(angle) <= half) {
            return std::abs(Length(d) - radius) - width / 2;
        }
        // Beyond the sweep the nearer end point decides, which gives round caps.
        return std::min(Length(p - endA), Length(p - endB)) - width / 2;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape Union(std::vector<Shape> shapes) {
    return [all = std::move(shapes)](Vec2 p) {
        // An empty list stays at this huge distance and covers nothing.
        float d = 1e9f;
        for (const Shape& s : all) {
            d = std::min(d, s(p));
        }
        return d;
    };
}

Shape Subtract(Shape from, Shape cut) {
    // Negating the cut swaps its inside and outside; the larger value is negative only inside
    // `from` and outside `cut`.
    return [a = std::move(from), b = std::move(cut)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Inflate(Shape s, float d) {
    return [s = std::move(s), d](Vec2 p) { return s(p) - d; };
}

Shape Outline(Shape s, float width) {
    // The band straddles the edge, half of the width on either side.
    return [s = std::move(s), width](Vec2 p) { return std::abs(s(p)) - width / 2; };
}

Shape Translate(Shape s, Vec2 offset) {
    // Moving the sample point back moves the shape forward; RotateAbout turns by the negative
    // angle for the same reason.
    return [s = std::move(s), offset](Vec2 p) { return s(p - offset); };
}

Shape RotateAbout(Shape s, Vec2 centre, float radians) {
    return [s = std::move(s), centre, radians](Vec2 p) {
        return s(centre + Rotated(p - centre, -radians));
    };
}

Shape Wobble(Shape s, float amplitude, float wavelength, int seed) {
    return [s = std::move(s), amplitude, wavelength, seed](Vec2 p) {
        const float f = 1 / wavelength;
        // Maps noise to -1..1, with a separate seed for y so the shift is not always diagonal.
        const Vec2 offset{ValueNoise(p.x * f, p.y * f, seed) * 2 - 1,
                          ValueNoise(p.x * f, p.y * f, seed + 101) * 2 - 1};
        // Shifting the sample point bends the edge but also stretches distances, more so for a
        // large amplitude over a short wavelength.
        return s(p + offset * amplitude);
    };
}

}  // namespace artgen
