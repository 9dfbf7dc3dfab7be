/*
 * Builds the interface icons as pure geometry: each public function takes a target box and returns
 * one Shape, with no colour or canvas involved. A BoxMap turns fractions of the box into positions
 * (y grows downward) and lengths, so a drawing scales with its box. Parts are joined with Union
 * and holes are cut with Subtract, and the order matters, because a part added after a cut is not
 * cut by it. Speaker and Phone take the caller's BoxMap, so the icons that share them keep them in
 * the same place.
 */
#include "tools/artgen/icon_shapes.h"

#include <cmath>
#include <vector>

namespace artgen {
namespace {

Shape Speaker(const BoxMap& m) {
    const Shape cone = Polygon({m(0.14f, 0.38f), m(0.3f, 0.38f), m(0.5f, 0.2f), m(0.5f, 0.8f),
                                m(0.3f, 0.62f), m(0.14f, 0.62f)});
    return Inflate(cone, m.Len(0.03f));
}

// The body spans 0.34 to 0.66 across and the screen 0.4 to 0.6, leaving a 0.06 frame at the sides.
// The screen ends at 0.7 while the body runs to 0.84, so the bottom edge is thicker than the top.
Shape Phone(const BoxMap& m) {
    const Shape body = RoundedRect(
        {m(0.34f, 0.16f).x, m(0.34f, 0.16f).y, m.Len(0.32f), m.Len(0.68f)}, m.Len(0.07f));
    const Shape screen =
        RoundedRect({m(0.4f, 0.26f).x, m(0.4f, 0.26f).y, m.Len(0.2f), m.Len(0.44f)}, m.Len(0.02f));
    return Subtract(body, screen);
}

}  // namespace

Shape ShakeIcon(Rect box) {
    const BoxMap m{box};
    const float w = m.Len(0.06f);
    const Vec2 c = m(0.5f, 0.5f);
    std::vector<Shape> parts{Phone(m)};
    for (const float r : {0.24f, 0.36f}) {
        parts.push_back(Arc(c, m.Len(r), w, -0.55f, 0.55f));
        // Angle 0 points right and kPi left, so this mirrors the arc above onto the phone's other
        // side.
        parts.push_back(Arc(c, m.Len(r), w, kPi - 0.55f, kPi + 0.55f));
    }
    return Union(parts);
}

Shape NoShakeIcon(Rect box) {
    const BoxMap m{box};
    const Shape slash = Capsule(m(0.2f, 0.16f), m(0.8f, 0.84f), m.Len(0.06f));
    // The widened slash is cut from the phone before the real one is added; without that gap the
    // slash would merge with the phone's body.
    return Union(Subtract(Phone(m), Inflate(slash, m.Len(0.05f))), slash);
}

Shape CloseIcon(Rect box) {
    const BoxMap m{box};
    const float r = m.Len(0.08f);
    return Union(Capsule(m(0.24f, 0.24f), m(0.76f, 0.76f), r),
                 Capsule(m(0.24f, 0.76f), m(0.76f, 0.24f), r));
}

Shape CheckIcon(Rect box) {
    const BoxMap m{box};
    const float r = m.Len(0.09f);
    return Union(Capsule(m(0.2f, 0.52f), m(0.42f, 0.74f), r),
                 Capsule(m(0.42f, 0.74f), m(0.82f, 0.28f), r));
}

Shape SlidersIcon(Rect box) {
    const BoxMap m{box};
    std::vector<Shape> parts;
    const float rows[] = {0.27f, 0.5f, 0.73f}, knobs[] = {0.34f, 0.66f, 0.46f};
    for (int i = 0; i < 3; ++i) {
        const Vec2 knob = m(knobs[i], rows[i]);
        const Shape track = Capsule(m(0.16f, rows[i]), m(0.84f, rows[i]), m.Len(0.035f));
        // A gap around each knob keeps it readable on the track.
        parts.push_back(Subtract(track, Circle(knob, m.Len(0.11f))));
        // Added after the cut, so the knob stays whole: radius 0.08 in a hole of 0.11 leaves a
        // clear ring of 0.03.
        parts.push_back(Circle(knob, m.Len(0.08f)));
    }
    return Union(std::move(parts));
}

Shape GearIcon(Rect box) {
    const BoxMap m{box};
    const Vec2 c = m(0.5f, 0.5f);
    std::vector<Shape> parts{Circle(c, m.Len(0.3f))};
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth; ++i) {
        // Each tooth starts as the top one, reaching from 0.45 to 0.25 above the centre. The
        // disc's radius is 0.3, so the tooth overlaps it by 0.05 and no seam shows after turning.
        const Shape tooth = RoundedRect(
            {c.x - m.Len(0.075f), c.y - m.Len(0.45f), m.Len(0.15f), m.Len(0.2f)}, m.Len(0.035f));
        parts.push_back(RotateAbout(tooth, c, i * 2 * kPi / kTeeth));
    }
    return Subtract(Union(std::move(parts)), Circle(c, m.Len(0.13f)));
}

Shape SoundOnIcon(Rect box) {
    const BoxMap m{box};
    const Vec2 c = m(0.46f, 0.5f);
    const float w = m.Len(0.075f);
    // The waves cross the middle line at 0.64 and 0.8, clear of the cone, which ends near 0.53.
    return Union(
        {Speaker(m), Arc(c, m.Len(0.18f), w, -0.8f, 0.8f), Arc(c, m.Len(0.34f), w, -0.85f, 0.85f)});
}

Shape SoundOffIcon(Rect box) {
    const BoxMap m{box};
    const float r = m.Len(0.04f);
    return Union({Speaker(m), Capsule(m(0.62f, 0.36f), m(0.86f, 0.64f), r),
                  Capsule(m(0.62f, 0.64f), m(0.86f, 0.36f), r)});
}

Shape ShareIcon(Rect box) {
    const BoxMap m{box};
    const Vec2 top = m(0.7f, 0.24f);
    const Vec2 mid = m(0.3f, 0.5f);
    const Vec2 bottom = m(0.7f, 0.76f);
    const float r = m.Len(0.13f);
    const float line = m.Len(0.04f);
    // The lines run from centre to centre, so their ends are hidden inside the discs.
    return Union({Circle(top, r), Circle(mid, r), Circle(bottom, r), Capsule(mid, top, line),
                  Capsule(mid, bottom, line)});
}

Shape RestartIcon(Rect box) {
    const BoxMap m{box};
    const Vec2 c = m(0.5f, 0.54f);
    const float radius = m.Len(0.29f);
    // Most of a circle running clockwise up to the top, where the head points on to the right.
    const float head = -0.5f * kPi;
    // The sweep of 1.55 kPi is 279 degrees, which leaves an 81 degree opening at the upper right
    // for the arrow head.
    const Shape arc = Arc(c, radius, m.Len(0.1f), head - 1.55f * kPi, head);
    const Vec2 at = Polar(c, radius, head);
    // Direction of travel at the arc's end, here (1, 0); `out` points away from the centre, here
    // (0, -1). Both follow from `head`, so changing that angle turns the arrow with the arc.
    const Vec2 along{-std::sin(head), std::cos(head)};
    const Vec2 out{std::cos(head), std::sin(head)};
    const Shape tip =
        Polygon({at + along * m.Len(0.2f), at + out * m.Len(0.16f), at - out * m.Len(0.16f)});
    return Union(arc, Inflate(tip, m.Len(0.015f)));
}

Shape HomeIcon(Rect box) {
    const BoxMap m{box};
    const Shape roof =
        Inflate(Polygon({m(0.14f, 0.5f), m(0.5f, 0.16f), m(0.86f, 0.5f)}), m.Len(0.04f));
    const Shape walls = RoundedRect(
        {m(0.25f, 0.42f).x, m(0.25f, 0.42f).y, m.Len(0.5f), m.Len(0.44f)}, m.Len(0.05f));
    // Reaches down to 1.0, past the walls' end at 0.86, so the doorway is open at the bottom and
    // only its upper corners look rounded.
    const Shape door =
        RoundedRect({m(0.42f, 0.6f).x, m(0.42f, 0.6f).y, m.Len(0.16f), m.Len(0.4f)}, m.Len(0.04f));
    return Subtract(Union(roof, walls), door);
}

Shape PauseIcon(Rect box) {
    const BoxMap m{box};
    auto bar = [&](float left) {
        return RoundedRect({m(left, 0.2f).x, m(left, 0.2f).y, m.Len(0.2f), m.Len(0.6f)},
                           m.Len(0.06f));
    };
    return Union(bar(0.24f), bar(0.56f));
}

Shape HintIcon(Rect box) {
    const BoxMap m{box};
    const Shape glass =
        Union(Circle(m(0.5f, 0.4f), m.Len(0.25f)),
              Polygon({m(0.33f, 0.52f), m(0.67f, 0.52f), m(0.6f, 0.68f), m(0.4f, 0.68f)}));
    // A glint on the glass, and the screw base in two bands under it.
    const Shape glint = Arc(m(0.5f, 0.4f), m.Len(0.15f), m.Len(0.05f), kPi * 1.05f, kPi * 1.45f);
    const float band = m.Len(0.035f);
    return Union({Subtract(glass, glint), Capsule(m(0.4f, 0.76f), m(0.6f, 0.76f), band),
                  Capsule(m(0.43f, 0.85f), m(0.57f, 0.85f), band)});
}

Shape PlayIcon(Rect box) {
    const BoxMap m{box};
    return Inflate(Polygon({m(0.34f, 0.24f), m(0.34f, 0.76f), m(0.78f, 0.5f)}), m.Len(0.06f));
}

Shape VideoIcon(Rect box) {
    const BoxMap m{box};
    const Shape body =
        RoundedRect({m(0.1f, 0.28f).x, m(0.1f, 0.28f).y, m.Len(0.56f), m.Len(0.44f)}, m.Len(0.09f));
    // The triangle's tip only touches the body's edge at 0.66; inflating it makes the two overlap.
    const Shape lens =
        Inflate(Polygon({m(0.66f, 0.5f), m(0.88f, 0.33f), m(0.88f, 0.67f)}), m.Len(0.03f));
    const Shape play =
        Inflate(Polygon({m(0.3f, 0.39f), m(0.3f, 0.61f), m(0.48f, 0.5f)}), m.Len(0.01f));
    return Subtract(Union(body, lens), play);
}

Shape NoAdsSign(Rect box) {
    const BoxMap m{box};
    const Vec2 c = m(0.5f, 0.5f);
    const Shape ring = Outline(Circle(c, m.Len(0.4f)), m.Len(0.09f));
    // The ends lie on the ring's own circle at opposite angles, upper left and lower right, so the
    // bar passes through the centre.
    const Shape slash = Capsule(Polar(c, m.Len(0.4f), -0.75f * kPi),
                                Polar(c, m.Len(0.4f), 0.25f * kPi), m.Len(0.036f));
    return Union(ring, slash);
}

Shape StarIcon(Rect box) {
    const BoxMap m{box};
    // The centre sits below the middle because a five-pointed star reaches less far down than up:
    // 0.44 to the top point, about 0.36 to the lower ones.
    return Inflate(Star(m(0.5f, 0.54f), m.Len(0.44f), m.Len(0.2f), 5), m.Len(0.04f));
}

Shape PointingHand(Rect box) {
    const BoxMap m{box};
    const float finger = m.Len(0.085f);
    const Shape index = Capsule(m(0.44f, 0.14f), m(0.44f, 0.55f), finger);
    const Shape palm =
        RoundedRect({m(0.3f, 0.46f).x, m(0.3f, 0.46f).y, m.Len(0.46f), m.Len(0.42f)}, m.Len(0.14f));
    // This finger and the next start just below the palm's top edge at 0.46, so only their rounded
    // ends stand out, as knuckles.
    const Shape middle = Capsule(m(0.58f, 0.47f), m(0.58f, 0.56f), m.Len(0.075f));
    const Shape ring = Capsule(m(0.7f, 0.5f), m(0.7f, 0.58f), m.Len(0.07f));
    const Shape thumb = Capsule(m(0.32f, 0.66f), m(0.18f, 0.5f), m.Len(0.075f));
    return Union({index, palm, middle, ring, thumb});
}

}  // namespace artgen
