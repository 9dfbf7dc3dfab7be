#pragma once

namespace engine::web {

struct CaptureSize {
    int width = 0, height = 0;
};
struct CaptureSizes {
    CaptureSize thumbnail;  // the game-over picture, read into the heap
    CaptureSize shared;     // the picture the browser encodes for sharing, kept in the page
};
// The thumbnail is as sharp as the game-over panel shows it on a 3x phone; the shared picture
// is a sensible photo size. Neither is ever larger than the canvas area itself.
inline constexpr int kThumbnailLongestSide = 720;
inline constexpr int kSharedLongestSide = 1600;
CaptureSizes CaptureSizesFor(int width, int height);

}  // namespace engine::web
