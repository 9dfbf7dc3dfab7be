/*
 * Derives a picture's bare name from its sprite, preferring the resource path to the file path.
 */
#include "game/skins/SpriteTextureName.h"

#include <filesystem>

#include "engine/assets/sprite.h"

std::string SpriteTextureName(const engine::Sprite& sprite) {
    if (!sprite.resourcePath.empty()) {
        const size_t slash = sprite.resourcePath.find_last_of('/');
        // In "UI/DAY/Coin" the last slash is at index 6, so the name starts at 7.
        return slash == std::string::npos ? sprite.resourcePath
                                          : sprite.resourcePath.substr(slash + 1);
    }
    // stem drops both folder and extension.
    if (!sprite.filePath.empty())
        return std::filesystem::path(sprite.filePath).stem().string();
    return {};
}
