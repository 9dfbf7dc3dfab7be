#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture: either a packaged PNG (filePath set, pixels decoded by the renderer on first draw)
// or a texture made at run time, such as a screen capture (rgba set, 4 bytes a pixel, top row
// first). Sprites are shared and immutable once made.
struct Sprite {
    std::string resourcePath;  // "UI/DAY/2"; empty for run-time textures
    std::string filePath;
    int width = 0;  // pixels
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
