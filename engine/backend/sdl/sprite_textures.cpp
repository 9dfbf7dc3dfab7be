#include "engine/backend/sdl/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/backend/sdl/sdl_handles.h"
#include "engine/base/log.h"

namespace engine::sdl {
namespace {

// Frames a scaled copy may go unused before it is freed (a second at 30 fps), and a sprite's
// pixels and textures (five seconds).
constexpr long kKeepUnusedSizeFrames = 30;
constexpr long kKeepUnusedSpriteFrames = 150;
// Bytes of scaled copies not drawn in the last frame that are kept for a later frame. A scale
// animation (a pressed button, a brick popping in) makes a new size every frame and seldom
// draws it again; beyond this the least recently drawn ones are freed at once.
constexpr size_t kKeepIdleSizedBytes = size_t{2} << 20;
// Decoded pictures this large (a backdrop) are freed when no copy was made from them for a
// second: the screen draws their scaled copy, and a new size decodes the file again.
constexpr size_t kFreeIdleSourceBytes = size_t{1} << 20;

// Worker threads a frame's decodes are spread over, at most.
constexpr unsigned kMaxDecodeThreads = 4;

std::shared_ptr<SDL_Surface> Share(SDL_Surface* surface) {
    return std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
}

template <class Map>
bool Live(const Map& byFile, const std::string& file) {
    const auto it = byFile.find(file);
    return it != byFile.end() && !it->second.expired();
}

// The file's pixels as RGBA, or null when they cannot be had (the caller reports why).
std::shared_ptr<SDL_Surface> DecodeRgba(const std::string& filePath) {
    SurfacePtr loaded(IMG_Load(filePath.c_str()));
    if (!loaded)
        return nullptr;
    return Share(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

SpriteTextures::Entry* SpriteTextures::Find(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite)
        return nullptr;
    auto it = bySprite_.find(sprite.get());
    // An expired entry at this address belonged to a sprite freed earlier: start it anew.
    if (it == bySprite_.end() || it->second.sprite.expired()) {
        Entry entry;
        entry.sprite = sprite;
        entry.pixels = Pixels(*sprite);
        entry.failed = entry.pixels == nullptr;
        if (entry.pixels) {
            entry.width = entry.pixels->w;
            entry.height = entry.pixels->h;
            entry.pixelsUsed = frame_;
        }
        it = bySprite_.insert_or_assign(sprite.get(), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.failed ? nullptr : &it->second;
}

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<const Sprite>& sprite) {
    Entry* entry = Find(sprite);
    if (entry == nullptr)
        return nullptr;
    if (!entry->texture) {
        const std::string& file = sprite->rgba.empty() ? sprite->filePath : std::string();
        if (!file.empty())
            entry->texture = textureByFile_[file].lock();
        if (!entry->texture) {
            SDL_Surface* pixels = SourcePixels(*entry, *sprite);
            entry->texture = pixels ? FromSurface(pixels) : nullptr;
            if (!file.empty())
                textureByFile_[file] = entry->texture;
        }
        entry->failed = entry->texture == nullptr;
    }
    return entry->texture.get();
}

SDL_Texture* SpriteTextures::GetSized(const std::shared_ptr<const Sprite>& sprite, int width,
                                      int height) {
    Entry* entry = Find(sprite);
    if (entry == nullptr || width <= 0 || height <= 0)
        return nullptr;
    if (width == entry->width && height == entry->height)
        return Get(sprite);
    Sized& sized = entry->sized[{width, height}];
    sized.lastUsed = frame_;
    if (!sized.texture) {
        SDL_Surface* pixels = SourcePixels(*entry, *sprite);
        if (pixels == nullptr)
            return nullptr;
        SurfacePtr scaled(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!scaled || SDL_SoftStretchLinear(pixels, nullptr, scaled.get(), nullptr)) {
            log::Error(std::string("Cannot scale a sprite: ") + SDL_GetError());
            return nullptr;
        }
        sized.texture = FromSurface(scaled.get());
    }
    return sized.texture.get();
}

void SpriteTextures::Prefetch(const std::vector<render::QuadItem>& quads) {
    std::vector<std::string> files;
    for (const render::QuadItem& quad : quads) {
        const std::shared_ptr<const Sprite>& sprite = quad.sprite;
        if (!sprite || !sprite->rgba.empty() || sprite->filePath.empty())
            continue;
        const auto known = bySprite_.find(sprite.get());
        if (known != bySprite_.end() && !known->second.sprite.expired())
            continue;
        if (Live(textureByFile_, sprite->filePath) || Live(pixelsByFile_, sprite->filePath))
            continue;
        if (std::find(files.begin(), files.end(), sprite->filePath) == files.end())
            files.push_back(sprite->filePath);
    }
    if (files.size() < 2)
        return;  // one decode gains nothing from a thread
    // Every thread decodes the files i with i % shares == its share.
    struct Work {
        const std::vector<std::string>* files;
        std::vector<SharedSurface>* decoded;
        unsigned shares;
        unsigned share;
    };
    const auto decodeShare = [](void* data) -> int {
        const Work& work = *static_cast<const Work*>(data);
        for (size_t i = work.share; i < work.files->size(); i += work.shares)
            (*work.decoded)[i] = DecodeRgba((*work.files)[i]);
        return 0;
    };
    const unsigned shares = std::min<unsigned>(
        {kMaxDecodeThreads, static_cast<unsigned>(std::max(1, SDL_GetCPUCount())),
         static_cast<unsigned>(files.size())});
    std::vector<SharedSurface> decoded(files.size());
    std::vector<Work> work;
    for (unsigned share = 0; share < shares; ++share)
        work.push_back({&files, &decoded, shares, share});
    // SDL's own threads, so the error text a failed decode leaves in thread-local storage is
    // freed when the thread ends. A share whose thread cannot start runs here.
    std::vector<SDL_Thread*> workers;
    for (unsigned share = 1; share < shares; ++share) {
        SDL_Thread* thread = SDL_CreateThread(decodeShare, "decode", &work[share]);
        if (thread != nullptr)
            workers.push_back(thread);
        else
            decodeShare(&work[share]);
    }
    decodeShare(&work[0]);  // the frame thread takes a share too
    for (SDL_Thread* worker : workers)
        SDL_WaitThread(worker, nullptr);
    // A file that failed is decoded again on the frame thread when drawn, which logs why.
    for (size_t i = 0; i < files.size(); ++i) {
        if (!decoded[i])
            continue;
        pixelsByFile_[files[i]] = decoded[i];
        prefetched_.push_back(std::move(decoded[i]));
    }
}

void SpriteTextures::DropUnused(long frame) {
    frame_ = frame;
    prefetched_.clear();
    // A failed sprite is kept, so its error is logged once.
    std::erase_if(bySprite_, [frame](const auto& item) {
        const Entry& entry = item.second;
        return entry.sprite.expired() ||
               (!entry.failed && frame - entry.lastUsed > kKeepUnusedSpriteFrames);
    });
    for (auto& [sprite, entry] : bySprite_) {
        std::erase_if(entry.sized, [frame](const auto& item) {
            return frame - item.second.lastUsed > kKeepUnusedSizeFrames;
        });
        const size_t sourceBytes = static_cast<size_t>(entry.width) * entry.height * 4;
        if (entry.pixels && sourceBytes >= kFreeIdleSourceBytes &&
            frame - entry.pixelsUsed > kKeepUnusedSizeFrames) {
            entry.pixels.reset();
        }
    }
    DropIdleSizesOverBudget(frame - 1);
    std::erase_if(pixelsByFile_, [](const auto& item) { return item.second.expired(); });
    std::erase_if(textureByFile_, [](const auto& item) { return item.second.expired(); });
}

// The entry's decoded pixels, decoded again when they were freed; null (logged once) when that
// fails.
SDL_Surface* SpriteTextures::SourcePixels(Entry& entry, const Sprite& sprite) {
    if (!entry.pixels) {
        entry.pixels = Pixels(sprite);
        entry.failed = entry.pixels == nullptr;
    }
    entry.pixelsUsed = frame_;
    return entry.pixels.get();
}

void SpriteTextures::DropIdleSizesOverBudget(long lastDrawnFrame) {
    struct Idle {
        long lastUsed;
        size_t bytes;
        Entry* entry;
        std::pair<int, int> size;
    };
    std::vector<Idle> idle;
    size_t idleBytes = 0;
    for (auto& [sprite, entry] : bySprite_) {
        for (const auto& [size, sized] : entry.sized) {
            if (sized.lastUsed >= lastDrawnFrame)
                continue;
            const size_t bytes = static_cast<size_t>(size.first) * size.second * 4;
            idle.push_back({sized.lastUsed, bytes, &entry, size});
            idleBytes += bytes;
        }
    }
    if (idleBytes <= kKeepIdleSizedBytes)
        return;
    std::sort(idle.begin(), idle.end(),
              [](const Idle& a, const Idle& b) { return a.lastUsed < b.lastUsed; });
    for (const Idle& oldest : idle) {
        if (idleBytes <= kKeepIdleSizedBytes)
            break;
        oldest.entry->sized.erase(oldest.size);
        idleBytes -= oldest.bytes;
    }
}

// The sprite's pixels as RGBA: decoded from its file (shared by sprites of that file), or
// copied from its run-time pixels.
SpriteTextures::SharedSurface SpriteTextures::Pixels(const Sprite& sprite) {
    if (!sprite.rgba.empty()) {
        const size_t expected = static_cast<size_t>(sprite.width) * sprite.height * 4;
        if (sprite.width <= 0 || sprite.height <= 0 || sprite.rgba.size() != expected) {
            log::Error("Run-time sprite of " + std::to_string(sprite.width) + "x" +
                       std::to_string(sprite.height) + " has " +
                       std::to_string(sprite.rgba.size()) + " bytes of pixels");
            return nullptr;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sprite.width, sprite.height, 32,
                                                              SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            log::Error(std::string("Cannot hold a run-time sprite: ") + SDL_GetError());
            return nullptr;
        }
        for (int y = 0; y < sprite.height; ++y) {
            SDL_memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                       sprite.rgba.data() + static_cast<size_t>(y) * sprite.width * 4,
                       static_cast<size_t>(sprite.width) * 4);
        }
        return Share(surface);
    }
    if (!sprite.filePath.empty())
        return Decode(sprite.filePath);
    log::Error("Sprite '" + sprite.resourcePath + "' has neither pixels nor a file");
    return nullptr;
}

SpriteTextures::SharedSurface SpriteTextures::Decode(const std::string& filePath) {
    if (auto shared = pixelsByFile_[filePath].lock())
        return shared;
    SharedSurface rgba = DecodeRgba(filePath);
    if (!rgba) {
        log::Error("Cannot decode sprite '" + filePath + "': " + SDL_GetError());
        return nullptr;
    }
    pixelsByFile_[filePath] = rgba;
    return rgba;
}

SpriteTextures::SharedTexture SpriteTextures::FromSurface(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer_, surface);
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
