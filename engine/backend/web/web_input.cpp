/*
 * Converts points between CSS pixels and buffer pixels, and browser key names to the game's. The
 * two point functions undo each other, so they must change together.
 */
#include "engine/backend/web/web_input.h"

#include <array>
#include <utility>

namespace engine::web {

Vec2 CssToScreen(Vec2 css, Vec2 cssSize, const ScreenGeometry& geometry) {
    // A size not yet known gives a scale of 1 instead of a division by zero.
    const float sx = cssSize.x > 0 ? geometry.windowSize.x / cssSize.x : 1;
    const float sy = cssSize.y > 0 ? geometry.windowSize.y / cssSize.y : 1;
    // The half aims at the pixel's centre. With a 320x568 element and a 640x1136 buffer, (10, 20)
    // becomes (21, 1095).
    return {(css.x + 0.5f) * sx, geometry.windowSize.y - (css.y + 0.5f) * sy};
}

Vec2 ScreenToCss(Vec2 screen, Vec2 cssSize, const ScreenGeometry& geometry) {
    const float sx = cssSize.x > 0 ? cssSize.x / geometry.windowSize.x : 1;
    const float sy = cssSize.y > 0 ? cssSize.y / geometry.windowSize.y : 1;
    return {screen.x * sx - 0.5f, (geometry.windowSize.y - screen.y) * sy - 0.5f};
}

std::string KeyName(std::string_view key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNamed{{
        {"ArrowLeft", "left"},
        {"ArrowRight", "right"},
        {"ArrowUp", "up"},
        {"ArrowDown", "down"},
        {" ", "space"},
        {"Enter", "return"},
        {"Escape", "escape"},
        {"Backspace", "backspace"},
        {"Tab", "tab"},
    }};
    for (const auto& [browser, game] : kNamed) {
        if (key == browser)
            return std::string(game);
    }
    // Other names, such as "Shift", and characters of several UTF-8 bytes fall through to the
    // empty result.
    if (key.size() == 1) {
        const char c = key[0];
        if (c >= 'A' && c <= 'Z')
            return std::string(1, static_cast<char>(c - 'A' + 'a'));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            return std::string(1, c);
    }
    return {};
}

}  // namespace engine::web
