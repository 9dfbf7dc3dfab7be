#pragma once

#include <string>

namespace engine {
struct Sprite;
}

// The name of the picture a sprite shows: the file name of its packaged resource ("Coin" for
// "UI/DAY/Coin"); empty for a texture made at run time. Skin swaps look sprites up by it.
std::string SpriteTextureName(const engine::Sprite& sprite);
