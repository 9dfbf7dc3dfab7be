#include "engine/backend/sdl/sprite_textures.h"

#include <SDL_image.h>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/base/log.h"

namespace engine::sdl {

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite)
        return nullptr;
    auto it = bySprite_.find(sprite.get());
    // An expired entry at this address belonged to a sprite freed earlier: make it anew.
    if (it == bySprite_.end() || it->second.sprite.expired()) {
        Entry entry{sprite, Make(*sprite)};
        it = bySprite_.insert_or_assign(sprite.get(), std::move(entry)).first;
    }
    return it->second.texture.get();
}

void SpriteTextures::DropUnused() {
    std::erase_if(bySprite_, [](const auto& item) { return item.second.sprite.expired(); });
    std::erase_if(byFile_, [](const auto& item) { return item.second.expired(); });
}

SpriteTextures::SharedTexture SpriteTextures::Make(const Sprite& sprite) {
    if (!sprite.rgba.empty())
        return FromPixels(sprite);
    if (!sprite.filePath.empty())
        return FromFile(sprite.filePath);
    log::Error("Sprite '" + sprite.resourcePath + "' has neither pixels nor a file");
    return nullptr;
}

SpriteTextures::SharedTexture SpriteTextures::FromFile(const std::string& filePath) {
    if (auto shared = byFile_[filePath].lock())
        return shared;
    SurfacePtr surface(IMG_Load(filePath.c_str()));
    if (!surface) {
        log::Error("Cannot decode sprite '" + filePath + "': " + IMG_GetError());
        return nullptr;
    }
    SharedTexture texture = Wrap(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (texture)
        byFile_[filePath] = texture;
    return texture;
}

SpriteTextures::SharedTexture SpriteTextures::FromPixels(const Sprite& sprite) {
    const size_t expected = static_cast<size_t>(sprite.width) * sprite.height * 4;
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() != expected) {
        log::Error("Run-time sprite of " + std::to_string(sprite.width) + "x" +
                   std::to_string(sprite.height) + " has " + std::to_string(sprite.rgba.size()) +
                   " bytes of pixels");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
    if (texture && SDL_UpdateTexture(texture, nullptr, sprite.rgba.data(), sprite.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    return Wrap(texture);
}

SpriteTextures::SharedTexture SpriteTextures::Wrap(SDL_Texture* texture) {
    if (!texture) {
        log::Error(std::string("Cannot make a sprite texture: ") + SDL_GetError());
        return nullptr;
    }
    ++created_;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return SharedTexture(texture, SDL_DestroyTexture);
}

}  // namespace engine::sdl
