#pragma once

#include "engine/app/screen_capture.h"

namespace engine {

class SdlBackend;

// Reads the canvas area of the frame the backend has drawn (letterbox excluded; with an
// offscreen window of the reference size that is the whole window) and writes PNGs with
// SDL_image.
class SdlScreenCapture : public ScreenCapture {
  public:
    explicit SdlScreenCapture(SdlBackend& backend) : backend_(backend) {}

    std::shared_ptr<const Sprite> CaptureFrame() override;
    bool SavePng(const Sprite& sprite, const std::string& path) override;

  private:
    SdlBackend& backend_;
};

}  // namespace engine
