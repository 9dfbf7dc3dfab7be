#pragma once

#include <string>

#include "engine/render/draw_list.h"

namespace engine {
class Scene;
}

namespace engine::render {

// What the picture depends on besides the scene.
struct DrawSettings {
    Vec2 canvasSize{640, 1136};
    Color background{0, 0, 0, 1};  // under everything the scene draws
    // The language tag that picks the Chinese face for text without Hangul ("zh-Hant" and its
    // regions pick Traditional).
    std::string language = "en";
};

// Turns the scene into this frame's draw list: active objects depth first, each after its
// parent, every image, world sprite, particle and label as items in that order.
void BuildDrawList(const Scene& scene, const DrawSettings& settings, DrawList& out);

}  // namespace engine::render
