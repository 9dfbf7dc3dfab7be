/*
 * Composes the skin badges by joining, cutting and intersecting basic shapes. Parts are placed in
 * unit coordinates through a BoxMap, so one emblem scales to whatever box it is given. The result
 * is a single shape without colour, so inner detail has to come from gaps between the parts.
 */
#include "tools/artgen/emblems.h"

#include <vector>

#include "tools/artgen/icon_shapes.h"

namespace artgen {

Shape SunEmblem(Rect box) {
    const BoxMap m{box};
    const Vec2 c = m(0.5f, 0.5f);
    std::vector<Shape> parts{Circle(c, m.Len(0.22f))};
    // Eight rays, 45 degrees apart. They start at 0.33, clear of the disc's edge at 0.22, so a gap
    // separates them from it.
    for (int i = 0; i < 8; ++i) {
        const float a = i * kPi / 4;
        parts.push_back(
            Capsule(Polar(c, m.Len(0.33f), a), Polar(c, m.Len(0.44f), a), m.Len(0.05f)));
    }
    return Union(std::move(parts));
}

Shape MoonEmblem(Rect box) {
    const BoxMap m{box};
    const Shape crescent =
        Subtract(Circle(m(0.46f, 0.52f), m.Len(0.36f)), Circle(m(0.64f, 0.38f), m.Len(0.3f)));
    return Union(crescent, Inflate(Star(m(0.76f, 0.72f), m.Len(0.13f), m.Len(0.05f), 4), 0.5f));
}

Shape BoltEmblem(Rect box) {
    const BoxMap m{box};
    return Inflate(Polygon({m(0.58f, 0.06f), m(0.2f, 0.56f), m(0.46f, 0.56f), m(0.38f, 0.94f),
                            m(0.8f, 0.4f), m(0.54f, 0.4f)}),
                   m.Len(0.02f));
}

Shape PencilEmblem(Rect box) {
    const BoxMap m{box};
    const Vec2 a = m(0.26f, 0.74f);
    const Vec2 b = m(0.78f, 0.22f);
    const Shape body = Capsule(m(0.36f, 0.64f), b, m.Len(0.11f));
    const Shape tip =
        Polygon({a + Vec2{-m.Len(0.06f), m.Len(0.06f)}, m(0.27f, 0.55f), m(0.45f, 0.73f)});
    // Crosses the body at right angles near its upper end. It is cut after body and tip are
    // joined.
    const Shape notch = Capsule(m(0.66f, 0.26f), m(0.74f, 0.34f), m.Len(0.035f));
    return Subtract(Union(body, Inflate(tip, m.Len(0.02f))), notch);
}

Shape IceLollyEmblem(Rect box) {
    const BoxMap m{box};
    const Shape top =
        RoundedRect({m(0.3f, 0.08f).x, m(0.3f, 0.08f).y, m.Len(0.4f), m.Len(0.58f)}, m.Len(0.2f));
    const Shape bite = Circle(m(0.72f, 0.14f), m.Len(0.1f));
    const Shape stick = Capsule(m(0.5f, 0.6f), m(0.5f, 0.9f), m.Len(0.06f));
    return Union(Subtract(top, bite), stick);
}

Shape PlanetEmblem(Rect box) {
    const BoxMap m{box};
    const Vec2 c = m(0.5f, 0.5f);
    const Shape globe = Circle(c, m.Len(0.25f));
    const Shape ring =
        RotateAbout(Outline(Ellipse(c, m.Len(0.46f), m.Len(0.14f)), m.Len(0.06f)), c, -0.4f);
    // The ring passes behind the globe above its centre and in front of it below.
    const Shape upperHalf = [c](Vec2 p) { return p.y - c.y; };
    // Negative values count as inside, so upperHalf covers the points above the centre. The globe,
    // grown by 0.05, hides the ring only there.
    const Shape visibleRing = Subtract(ring, Intersect(Inflate(globe, m.Len(0.05f)), upperHalf));
    // Cutting a ring grown by 0.04 out of the globe leaves a thin gap beside the ring, which keeps
    // the two apart in one flat colour.
    return Union(Subtract(globe, Inflate(visibleRing, m.Len(0.04f))), visibleRing);
}

Shape LeafEmblem(Rect box) {
    const BoxMap m{box};
    const Shape leaf =
        Intersect(Circle(m(0.32f, 0.64f), m.Len(0.5f)), Circle(m(0.68f, 0.36f), m.Len(0.5f)));
    const Shape vein = Capsule(m(0.22f, 0.78f), m(0.7f, 0.3f), m.Len(0.035f));
    const Shape stem = Capsule(m(0.1f, 0.9f), m(0.26f, 0.74f), m.Len(0.04f));
    // The stem is joined after the vein is cut, so it stays solid where the two overlap.
    return Union(Subtract(leaf, vein), stem);
}

}  // namespace artgen
