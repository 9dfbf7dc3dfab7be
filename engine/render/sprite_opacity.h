#pragma once

#include <memory>
#include <unordered_map>

#include "engine/assets/sprite.h"

namespace engine::render {

// Whether every pixel of a sprite has alpha 1: a PNG whose header has no alpha channel and no
// transparency chunk, or run-time pixels that are all opaque. Answers are kept per sprite while
// it lives, so each file's header is read once.
class SpriteOpacity {
  public:
    bool IsOpaque(const std::shared_ptr<const Sprite>& sprite);
    // Forgets sprites that are gone.
    void DropUnused();

  private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        bool opaque = false;
    };
    std::unordered_map<const Sprite*, Entry> bySprite_;
};

}  // namespace engine::render
