#pragma once

#include <functional>
#include <vector>

#include "tools/artgen/geometry.h"

namespace artgen {

// A shape as a signed distance in pixels: negative inside, positive outside. Rasterising the
// distance gives anti-aliased edges without supersampling.
using Shape = std::function<float(Vec2)>;

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float rx, float ry);
Shape RoundedRect(Rect rect, float radius);
Shape Capsule(Vec2 a, Vec2 b, float radius);
// Closed polygon through the points (any winding; may be concave).
Shape Polygon(std::vector<Vec2> points);
// Regular star with `points` tips; rotation 0 puts a tip straight up.
Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0);
// Band of the given width around the circle, between two angles (radians, clockwise from +x).
Shape Arc(Vec2 centre, float radius, float width, float from, float to);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// Grows the shape by d pixels (negative shrinks); also rounds convex corners.
Shape Inflate(Shape s, float d);
// The outline band of the given width centred on the shape's edge.
Shape Outline(Shape s, float width);
Shape Translate(Shape s, Vec2 offset);
Shape RotateAbout(Shape s, Vec2 centre, float radians);
// Displaces the sampling position with smooth noise: a hand-drawn, slightly wavering edge.
Shape Wobble(Shape s, float amplitude, float wavelength, int seed);

}  // namespace artgen
