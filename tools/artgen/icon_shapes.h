#pragma once

#include "tools/artgen/shape.h"

namespace artgen {

// Icon glyph outlines, each filling the given box (square boxes look right).
Shape GearIcon(Rect box);
Shape SoundOnIcon(Rect box);
Shape SoundOffIcon(Rect box);
Shape ShareIcon(Rect box);
Shape RestartIcon(Rect box);
Shape HomeIcon(Rect box);
Shape PlayIcon(Rect box);
Shape PauseIcon(Rect box);
Shape VideoIcon(Rect box);
// The "no ads" sign without its lettering: a ring with a slash.
Shape NoAdsSign(Rect box);
Shape StarIcon(Rect box);
// A phone with vibration marks on both sides; the "off" form is crossed out.
Shape ShakeIcon(Rect box);
Shape NoShakeIcon(Rect box);
// A cross, for buttons that close what they sit on.
Shape CloseIcon(Rect box);
// A tick, marking the choice in use.
Shape CheckIcon(Rect box);
// Three slider tracks with their knobs at different places: the settings panel.
Shape SlidersIcon(Rect box);
// A light bulb: the coach's hint.
Shape HintIcon(Rect box);
// A hand with the index finger pointing up; the finger tip is at the top centre.
Shape PointingHand(Rect box);

// Maps unit coordinates (0..1 across the box) to pixels.
struct BoxMap {
    Rect box;
    Vec2 operator()(float u, float v) const { return {box.x + u * box.w, box.y + v * box.h}; }
    float Len(float u) const { return u * box.w; }
};

}  // namespace artgen
