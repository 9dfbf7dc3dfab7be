/*
 * Chooses the label font by probing fixed system paths in order of preference.
 */
#include "engine/backend/sdl/font_face.h"

#include <array>
#include <filesystem>

namespace engine::sdl {

std::string DefaultFontPath() {
    constexpr std::array<const char*, 2> candidates{
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
    for (const char* path : candidates) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

}  // namespace engine::sdl
