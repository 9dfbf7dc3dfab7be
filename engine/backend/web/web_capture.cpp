#include "engine/backend/web/web_capture.h"

#include <filesystem>

#include "engine/assets/sprite.h"
#include "engine/backend/headless/png_encoder.h"
#include "engine/backend/web/file_fingerprint.h"
#include "engine/backend/web/gl_textures.h"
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
    frame->filePath = std::string(kPagePicturePrefix) + "capture-" + std::to_string(++captures_);
    frame->width = sizes.thumbnail.width;
    frame->height = sizes.thumbnail.height;
    // The browser scales the drawn canvas and encodes the shared picture itself: neither the
    // frame nor its PNG enters this heap, and the frame is not read back in this task.
    if (!tx_capture(area.x, area.y, area.width, area.height, sizes.shared.width,
                    sizes.shared.height, frame->width, frame->height, frame->filePath.c_str())) {
        log::Error("Screen capture failed: the browser could not read the frame");
        return nullptr;
    }
    last_ = frame;
    return frame;
}

// The page holds the capture's pixels: the file written names it (its fingerprint is what a
// share looks the browser's PNG up by), and a picture of other pixels is written as a PNG.
bool WebScreenCapture::SavePng(const Sprite& sprite, const std::string& path) {
    const bool capture = last_.lock().get() == &sprite;
    if (!capture && (sprite.rgba.empty() || sprite.width <= 0 || sprite.height <= 0 ||
                     sprite.rgba.size() != static_cast<size_t>(sprite.width) * sprite.height * 4)) {
        log::Error("Cannot save '" + path + "': the picture has no pixels of its size");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string bytes = sprite.filePath;
    if (!capture) {
        const std::vector<uint8_t> png = EncodePng(sprite.width, sprite.height, sprite.rgba);
        bytes.assign(png.begin(), png.end());
    }
    if (!WriteFileBytes(path, bytes)) {
        log::Error("Cannot save '" + path + "'");
        return false;
    }
    if (capture)
        tx_bind_capture(FileFingerprint(bytes).c_str());
    return true;
}

}  // namespace engine::web
