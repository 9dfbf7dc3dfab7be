/*
 * Supplies the default brick colours and corner radii a skin gets unless it overrides them. Digit
 * and ring colours both start from the virtual BrickColor, so overriding that alone shifts them
 * too.
 */
#include "tools/artgen/skin_look.h"

#include "tools/artgen/brick_colours.h"

namespace artgen {

Color SkinLook::BrickColor(int value) const {
    return TileColor(Name(), value);
}

Color SkinLook::NumberColor(int value) const {
    const Color base = BrickColor(value);
    // The cut at 0.42 matches RingColor, so digits and rings turn dark on the same bricks.
    return Luminance(base) > 0.42f ? Darken(base, 0.7f) : Color{1, 1, 1, 1};
}

Color SkinLook::RingColor(int value) const {
    // Light rings on dark bricks, dark ones on light bricks, so they read without colour.
    const Color base = BrickColor(value);
    return Luminance(base) > 0.42f ? WithAlpha(Darken(base, 0.4f), 0.75f)
                                   : WithAlpha(Lighten(base, 0.6f), 0.8f);
}

float SkinLook::CornerRadius(Body body, float size) const {
    switch (body) {
        case Body::Brick:
            return size * 0.2f;
        case Body::Button:
            return size / 2;
        case Body::Panel:
            return 44;
        case Body::Card:
            return 30;
        case Body::Coin:
            return size / 2;
    }
    return 0;
}

}  // namespace artgen
