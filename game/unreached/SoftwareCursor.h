#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Scene;
struct Sprite;
}  // namespace engine

// A mouse cursor picture drawn by the game: it follows the pointer with its hot spot (pixels
// from the picture's top-left corner) on the pointer, above everything else, and is drawn
// while the input's cursor is visible.
class SoftwareCursor : public engine::Copyable<SoftwareCursor, engine::Behaviour> {
  public:
    static constexpr const char* kObjectName = "SoftwareCursor";

    // Sets the cursor picture (one cursor per scene; a later call replaces the picture).
    static SoftwareCursor& Set(engine::Scene& scene, std::shared_ptr<const engine::Sprite> picture,
                               engine::Vec2 hotSpot);

    void Update(float deltaTime) override;

  private:
    engine::Vec2 hotSpot_{};
};
