/*
 * Copies the canvas area of the drawn frame into a top-down RGBA sprite and writes sprites as PNG
 * files. CaptureFrame also has the browser encode the same area, and SavePng binds that result to
 * the fingerprint of the file it wrote, by which WebDevice::Share finds it. last_ links the two
 * calls, so only the newest capture can be bound.
 */
#include "engine/backend/web/web_capture.h"

#include <GLES2/gl2.h>

#include <cstring>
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
    const CanvasRect area = backend_.Canvas();
    if (area.width <= 0 || area.height <= 0 || backend_.ContextLost()) {
        log::Error("Screen capture: no frame has been drawn");
        return nullptr;
    }
    auto frame = std::make_shared<Sprite>();
    frame->width = area.width;
    frame->height = area.height;
    const size_t row = static_cast<size_t>(area.width) * 4;
    std::vector<uint8_t> bottomUp(row * area.height);
    const int bufferHeight = static_cast<int>(backend_.Geometry().windowSize.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, the area from the top: in a buffer 1000 high, an area at y
    // 50 with height 800 is read from row 150.
    glReadPixels(area.x, bufferHeight - area.y - area.height, area.width, area.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        log::Error("Screen capture failed: WebGL could not read the frame");
        return nullptr;
    }
    frame->rgba.resize(bottomUp.size());
    // The rows arrive bottom first: of three, sprite row 0 takes read row 2.
    for (int y = 0; y < area.height; ++y) {
        std::memcpy(frame->rgba.data() + row * y, bottomUp.data() + row * (area.height - 1 - y),
                    row);
    }
    tx_capture_blob(area.x, area.y, area.width, area.height);
    // A weak reference, so remembering the capture does not keep its pixels in memory.
    last_ = frame;
    return frame;
}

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
    // Compares identity, not content; a capture already released locks to null and matches no
    // sprite.
    if (last_.lock().get() == &sprite)
        tx_bind_capture(FileFingerprint(bytes).c_str());
    return true;
}

}  // namespace engine::web
