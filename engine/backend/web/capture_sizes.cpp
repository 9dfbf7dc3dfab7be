/*
 * Scales a canvas size down to two longest-side limits, keeping its proportions.
 */
#include "engine/backend/web/capture_sizes.h"

#include <algorithm>

namespace engine::web {

CaptureSizes CaptureSizesFor(int width, int height) {
    const auto fit = [width, height](int longest) {
        // 1080x1920 with a limit of 720 gives 0.375, hence 405x720.
        const float scale = std::min(1.0f, static_cast<float>(longest) / std::max(width, height));
        return CaptureSize{std::max(1, static_cast<int>(width * scale + 0.5f)),
                           std::max(1, static_cast<int>(height * scale + 0.5f))};
    };
    return {fit(kThumbnailLongestSide), fit(kSharedLongestSide)};
}

}  // namespace engine::web
