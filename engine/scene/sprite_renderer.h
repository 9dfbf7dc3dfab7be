#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Sprite;

// A sprite placed in the world rather than in the canvas: drawn at its object's transform in
// its own pixel size, tinted by `color`. No sprite draws nothing.
class SpriteRenderer : public Copyable<SpriteRenderer> {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color{};
};

}  // namespace engine
