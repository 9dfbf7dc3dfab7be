#pragma once

#include <memory>
#include <string>

namespace engine {

struct Sprite;

// Reads back the frame being drawn and writes pictures as PNG files. Every backend provides
// one, so game code captures and saves the same way with a window, offscreen or headless.
class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // The frame drawn so far, as a run-time sprite (rgba, top row first). Call it after the
    // scene is drawn and before the frame is presented: from an end-of-frame routine. Null
    // (with a logged error) when the frame could not be read.
    virtual std::shared_ptr<const Sprite> CaptureFrame() = 0;
    // Writes the sprite as a PNG file at `path`; logs the reason and returns false on failure.
    virtual bool SavePng(const Sprite& sprite, const std::string& path) = 0;
};

}  // namespace engine
