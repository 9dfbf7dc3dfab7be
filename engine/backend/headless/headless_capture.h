#pragma once

#include "engine/app/screen_capture.h"
#include "engine/base/math.h"

namespace engine {

// Capture without drawing: CaptureFrame returns a blank opaque black frame of a tenth of the
// canvas (64 x 113 for the 640 x 1136 canvas, so the aspect matches and copies stay cheap);
// SavePng writes real PNG files, so code that saves and shares a screenshot runs unchanged.
class HeadlessScreenCapture : public ScreenCapture {
  public:
    explicit HeadlessScreenCapture(Vec2 canvasSize = {640, 1136}) : canvasSize_(canvasSize) {}

    std::shared_ptr<const Sprite> CaptureFrame() override;
    bool SavePng(const Sprite& sprite, const std::string& path) override;

    int CaptureCount() const { return captures_; }

  private:
    Vec2 canvasSize_;
    int captures_ = 0;
};

}  // namespace engine
