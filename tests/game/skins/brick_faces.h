#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/sprite.h"
#include "tests/game/skins/colour_metrics.h"
#include "tests/game/skins/colour_vision.h"

namespace brick_faces {

// The colour of a brick's face as `vision` sees it: the median, channel by channel in L*a*b*, of
// the opaque pixels inside its rim (drop shadows and glows outside the body are left out). The
// digits and inlays cover less than half of the face, so the median is the face's own colour.
inline std::optional<colour_metrics::Lab> FaceColour(
    const engine::Sprite& sprite, colour_vision::Vision vision = colour_vision::Vision::Normal) {
    SDL_Surface* loaded = IMG_Load(sprite.filePath.c_str());
    if (loaded == nullptr)
        return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<double> L, a, b;
    const int inset = rgba->w / 8;
    for (int y = inset; y < rgba->h - inset; ++y) {
        for (int x = inset; x < rgba->w - inset; ++x) {
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[3] < 200)
                continue;
            const colour_metrics::Lab lab = colour_vision::Seen({p[0], p[1], p[2]}, vision);
            L.push_back(lab.L), a.push_back(lab.a), b.push_back(lab.b);
        }
    }
    SDL_FreeSurface(rgba);
    if (L.empty())
        return std::nullopt;
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return colour_metrics::Lab{median(L), median(a), median(b)};
}

}  // namespace brick_faces
