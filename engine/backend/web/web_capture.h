#pragma once

#include <memory>

#include "engine/app/screen_capture.h"
#include "engine/backend/web/capture_sizes.h"

namespace engine::web {

class WebBackend;

// Reads the canvas area of the frame being drawn (called from an end-of-frame routine, in the
// same task as the draw, while the WebGL buffer still holds it) as a small thumbnail. The
// browser encodes the same capture at the shared size (toBlob); that PNG is what a share of
// the saved file sends.
class WebScreenCapture : public ScreenCapture {
  public:
    explicit WebScreenCapture(WebBackend& backend) : backend_(backend) {}

    std::shared_ptr<const Sprite> CaptureFrame() override;
    // Writes the thumbnail's PNG into the page's in-memory files.
    bool SavePng(const Sprite& sprite, const std::string& path) override;

  private:
    WebBackend& backend_;
    std::weak_ptr<const Sprite> last_;
};

}  // namespace engine::web
