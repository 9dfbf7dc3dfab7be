#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace artgen::test {

// Output folder of a generator run shared by the test processes of this build; made by the
// first one to need it, again whenever the tests are rebuilt.
const std::filesystem::path& GeneratedAssets();
// A fresh, empty temporary folder removed when the tests end.
std::filesystem::path ScratchDir(std::string_view name);

std::filesystem::path SpritePath(const std::filesystem::path& root, std::string_view folder,
                                 std::string_view name);

// A picture decoded by SDL_image into straight-alpha RGBA bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Grey level 0..1 of a pixel as seen over a mid-grey background.
    float Grey(int x, int y) const;
};
std::optional<Image> LoadImage(const std::filesystem::path& path);

}  // namespace artgen::test
