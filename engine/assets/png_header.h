#pragma once

#include <filesystem>
#include <optional>

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

// Width and height of a PNG file, read from its signature and header chunk without decoding.
// None when the file cannot be read or is not a PNG.
std::optional<PngSize> ReadPngSize(const std::filesystem::path& file);

}  // namespace engine
