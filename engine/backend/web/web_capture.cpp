#include "engine/backend/web/web_capture.h"

#include <filesystem>

#include "engine/assets/sprite.h"
#include "engine/backend/headless/png_encoder.h"
#include "engine/backend/web/file_fingerprint.h"
#include "engine/backend/web/web_backend.h"
#include "engine/backend/web/web_js.h"
#include "engine/base/file_bytes.h"
#include "engine/base/log.h"

namespace engine::web {

std::shared_ptr<const Sprite> WebScreenCapture::CaptureFrame() {
    backend_.DrawUndrawnFrame();
    const CanvasRect area = backend_.Canvas();
    if (area.width <= 0 || area.height <= 0 || backend_.ContextLost()) {
        log::Error("Screen capture: no frame has been drawn");
        return nullptr;
    }
    const CaptureSizes sizes = CaptureSizesFor(area.width, area.height);
    auto frame = std::make_shared<Sprite>();
    frame->width = sizes.thumbnail.width;
    frame->height = sizes.thumbnail.height;
    frame->rgba.resize(static_cast<size_t>(frame->width) * frame->height * 4);
    // The browser scales the drawn canvas down for the thumbnail and encodes the shared picture
    // itself; neither the full frame nor its PNG ever enters this heap.
    if (!tx_capture(area.x, area.y, area.width, area.height, frame->width, frame->height,
                    frame->rgba.data(), sizes.shared.width, sizes.shared.height)) {
        log::Error("Screen capture failed: the browser could not read the frame");
        return nullptr;
    }
    last_ = frame;
    return frame;
}

// The file is the thumbnail's PNG: what a share sends when the browser's own picture of the
// capture is not ready (or was never made); otherwise the browser's picture stands for it.
bool WebScreenCapture::SavePng(const Sprite& sprite, const std::string& path) {
    if (sprite.rgba.empty() || sprite.width <= 0 || sprite.height <= 0 ||
        sprite.rgba.size() != static_cast<size_t>(sprite.width) * sprite.height * 4) {
        log::Error("Cannot save '" + path + "': the picture has no pixels of its size");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::vector<uint8_t> png = EncodePng(sprite.width, sprite.height, sprite.rgba);
    const std::string_view bytes{reinterpret_cast<const char*>(png.data()), png.size()};
    if (!WriteFileBytes(path, bytes)) {
        log::Error("Cannot save '" + path + "'");
        return false;
    }
    if (last_.lock().get() == &sprite)
        tx_bind_capture(FileFingerprint(bytes).c_str());
    return true;
}

}  // namespace engine::web
