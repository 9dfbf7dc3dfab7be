#pragma once

#include <memory>

#include "engine/app/screen_capture.h"
#include "engine/backend/web/capture_sizes.h"

namespace engine::web {

class WebBackend;

// Copies the canvas area of the frame being drawn (called from an end-of-frame routine, in the
// same task as the draw, while the WebGL buffer still holds it) in the page: a thumbnail the
// capture's sprite draws (a page picture, no pixels in the heap), and a PNG the browser
// encodes at the shared size (toBlob), which is what a share of the saved file sends.
class WebScreenCapture : public ScreenCapture {
  public:
    explicit WebScreenCapture(WebBackend& backend) : backend_(backend) {}

    std::shared_ptr<const Sprite> CaptureFrame() override;
    // Writes the file that stands for the capture (or a PNG of other pixels) into the page's
    // in-memory files.
    bool SavePng(const Sprite& sprite, const std::string& path) override;

  private:
    WebBackend& backend_;
    std::weak_ptr<const Sprite> last_;
    int captures_ = 0;
};

}  // namespace engine::web
