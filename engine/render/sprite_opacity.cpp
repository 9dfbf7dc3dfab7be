#include "engine/render/sprite_opacity.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/file_bytes.h"

namespace engine::render {
namespace {

uint32_t BigEndian32(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// Bytes enough for the chunks before the image data of nearly every PNG.
constexpr long kHeadBytes = 4096;

// PNG colour types 0 (grey), 2 (RGB) and 3 (palette) carry no alpha; a tRNS chunk before the
// image data would still make some pixels (or palette entries) transparent. Nullopt when `bytes`
// ends before the image data.
std::optional<bool> PngBytesAreOpaque(const std::string& bytes) {
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(data, kSignature, 8) != 0)
        return false;
    bool sawHeader = false;
    size_t at = 8;
    while (true) {
        if (at + 8 > bytes.size())
            return std::nullopt;
        const uint32_t length = BigEndian32(data + at);
        const std::string type(bytes, at + 4, 4);
        if (type == "IHDR") {
            if (length != 13 || at + 8 + 13 > bytes.size())
                return false;
            const unsigned char colourType = data[at + 8 + 9];
            if (colourType != 0 && colourType != 2 && colourType != 3)
                return false;
            sawHeader = true;
        } else if (type == "tRNS" || !sawHeader) {
            return false;
        } else if (type == "IDAT") {
            return true;
        }
        at += 12 + static_cast<size_t>(length);  // length, type, data, checksum
    }
}

bool PngFileIsOpaque(const std::string& path) {
    const auto head = ReadFileBytes(path, kHeadBytes);
    if (!head)
        return false;
    if (auto opaque = PngBytesAreOpaque(*head))
        return *opaque;
    if (static_cast<long>(head->size()) < kHeadBytes)
        return false;  // the whole file, and no image data in it
    const auto whole = ReadFileBytes(path);
    return whole && PngBytesAreOpaque(*whole).value_or(false);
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
