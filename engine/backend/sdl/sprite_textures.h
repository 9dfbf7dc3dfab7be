#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/sprite.h"

namespace engine::sdl {

// Textures of the sprites being drawn. A sprite's texture is made on its first draw and kept
// while the sprite lives (the cache holds only a weak reference); sprites of the same PNG file
// share one texture. A sprite that cannot be decoded is logged once and then skipped.
class SpriteTextures {
  public:
    explicit SpriteTextures(SDL_Renderer& renderer) : renderer_(renderer) {}

    // The sprite's texture, or null when it cannot be made.
    SDL_Texture* Get(const std::shared_ptr<const Sprite>& sprite);
    // Drops the entries of sprites that are gone. Run once a frame.
    void DropUnused();

    int TexturesCreated() const { return created_; }
    size_t CachedCount() const { return bySprite_.size(); }

  private:
    using SharedTexture = std::shared_ptr<SDL_Texture>;
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        SharedTexture texture;  // null when making it failed
    };

    SharedTexture Make(const Sprite& sprite);
    SharedTexture FromFile(const std::string& filePath);
    SharedTexture FromPixels(const Sprite& sprite);
    SharedTexture Wrap(SDL_Texture* texture);

    SDL_Renderer& renderer_;
    std::unordered_map<const Sprite*, Entry> bySprite_;
    std::unordered_map<std::string, std::weak_ptr<SDL_Texture>> byFile_;
    int created_ = 0;
};

}  // namespace engine::sdl
