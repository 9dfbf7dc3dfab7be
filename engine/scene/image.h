#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Sprite;

// A picture drawn in the canvas at its object's position: a sprite (none draws a plain
// rectangle of the colour), a size in canvas units, a tint colour with alpha, and whether it
// takes pointer hits. The material texture, when set, replaces the sprite (the game-over
// screenshot is shown this way).
class Image : public Copyable<Image> {
  public:
    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Sprite> materialTexture;
    Vec2 size{100, 100};
    Color color{};
    bool raycastTarget = true;
};

}  // namespace engine
