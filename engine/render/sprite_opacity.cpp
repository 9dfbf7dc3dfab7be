#include "engine/render/sprite_opacity.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine::render {
namespace {

uint32_t BigEndian32(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// PNG colour types 0 (grey) and 2 (RGB) carry no alpha; a tRNS chunk before the image data
// would still make some pixels transparent.
bool PngFileIsOpaque(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<unsigned char, 8> signature{};
    if (!file.read(reinterpret_cast<char*>(signature.data()), 8) ||
        std::memcmp(signature.data(), kSignature, 8) != 0) {
        return false;
    }
    bool sawHeader = false;
    while (true) {
        std::array<unsigned char, 8> chunk{};
        if (!file.read(reinterpret_cast<char*>(chunk.data()), 8))
            return false;
        const uint32_t length = BigEndian32(chunk.data());
        const std::string type(reinterpret_cast<const char*>(chunk.data() + 4), 4);
        if (type == "IHDR") {
            std::array<unsigned char, 13> header{};
            if (length != 13 || !file.read(reinterpret_cast<char*>(header.data()), 13))
                return false;
            const unsigned char colourType = header[9];
            if (colourType != 0 && colourType != 2)
                return false;
            sawHeader = true;
            file.seekg(4, std::ios::cur);  // its checksum
            continue;
        }
        if (type == "tRNS" || !sawHeader)
            return false;
        if (type == "IDAT")
            return true;
        file.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur);
    }
}

bool PixelsAreOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255)
            return false;
    }
    return !rgba.empty();
}

}  // namespace

bool SpriteOpacity::IsOpaque(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite)
        return false;
    auto it = bySprite_.find(sprite.get());
    // An expired entry at this address belonged to a sprite freed earlier.
    if (it == bySprite_.end() || it->second.sprite.expired()) {
        const bool opaque = !sprite->rgba.empty() ? PixelsAreOpaque(sprite->rgba)
                                                  : PngFileIsOpaque(sprite->filePath);
        it = bySprite_.insert_or_assign(sprite.get(), Entry{sprite, opaque}).first;
    }
    return it->second.opaque;
}

void SpriteOpacity::DropUnused() {
    std::erase_if(bySprite_, [](const auto& item) { return item.second.sprite.expired(); });
}

}  // namespace engine::render
