#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
}

// Keeps a brick picture that is not a board brick (the waiting brick) at the size board bricks
// are drawn at in the skin in use, so it matches them in every skin.
class BrickSizeFollower : public engine::Copyable<BrickSizeFollower, engine::Behaviour> {
  public:
    engine::Image* m_Image = nullptr;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;
};
