#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

// Textures of the sprites being drawn. A sprite's texture is made on its first draw and kept
// while the sprite lives (the cache holds only a weak reference); sprites of the same PNG file
// share one texture. Upright draws use a copy scaled once to the drawn pixel size, so each frame
// copies pixels one to one instead of scaling them again. Sizes unused for a second and sprites
// unused for five seconds are dropped, sizes not drawn in the last frame beyond a small budget
// of bytes (oldest first), and large decoded pictures (a backdrop) once their copies are made,
// so memory follows what the screen shows.
// A sprite that cannot be decoded is logged once and then skipped.
class SpriteTextures {
  public:
    explicit SpriteTextures(SDL_Renderer& renderer) : renderer_(renderer) {}

    // The sprite's texture at its own size, or null when it cannot be made.
    SDL_Texture* Get(const std::shared_ptr<const Sprite>& sprite);
    // The sprite scaled to `width` x `height` pixels, or null when it cannot be made.
    SDL_Texture* GetSized(const std::shared_ptr<const Sprite>& sprite, int width, int height);
    // Decodes, side by side on worker threads, the files of the quads' sprites that have no
    // texture yet, so a frame that first shows many pictures (a store of cards) does not
    // decode them one after another. The pixels are held until the frame's DropUnused.
    void Prefetch(const std::vector<render::QuadItem>& quads);
    // Drops the entries of sprites that are gone and sizes not drawn lately. Run once a frame;
    // `frame` counts the frames drawn.
    void DropUnused(long frame);

    int TexturesCreated() const { return created_; }
    size_t CachedCount() const { return bySprite_.size(); }

  private:
    using SharedTexture = std::shared_ptr<SDL_Texture>;
    using SharedSurface = std::shared_ptr<SDL_Surface>;
    struct Sized {
        SharedTexture texture;  // null when making it failed
        long lastUsed = 0;
    };
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        bool failed = false;  // logged once; drawn never
        long lastUsed = 0;
        SharedTexture texture;      // at the sprite's own size, made when first needed
        SharedSurface pixels;       // RGBA, kept while sized copies may be made
        int width = 0, height = 0;  // of the pixels
        long pixelsUsed = 0;        // the frame a texture was last made from the pixels
        std::map<std::pair<int, int>, Sized> sized;
    };

    Entry* Find(const std::shared_ptr<const Sprite>& sprite);
    SDL_Surface* SourcePixels(Entry& entry, const Sprite& sprite);
    void DropIdleSizesOverBudget(long lastDrawnFrame);
    SharedSurface Pixels(const Sprite& sprite);
    SharedSurface Decode(const std::string& filePath);
    SharedTexture FromSurface(SDL_Surface* surface);

    SDL_Renderer& renderer_;
    std::unordered_map<const Sprite*, Entry> bySprite_;
    std::unordered_map<std::string, std::weak_ptr<SDL_Surface>> pixelsByFile_;
    std::unordered_map<std::string, std::weak_ptr<SDL_Texture>> textureByFile_;
    std::vector<SharedSurface> prefetched_;  // decoded for this frame, until it has drawn
    long frame_ = 0;
    int created_ = 0;
};

}  // namespace engine::sdl
