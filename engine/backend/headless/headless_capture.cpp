/*
 * Makes blank frames and saves sprites to disk. Saving takes one of two routes: a sprite that has
 * a file and no pixels is copied as it stands, while one with pixels is checked against its size
 * and encoded. A failed save is logged and returned as false.
 */
#include "engine/backend/headless/headless_capture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/sprite.h"
#include "engine/backend/headless/png_encoder.h"
#include "engine/base/log.h"

namespace engine {

std::shared_ptr<const Sprite> HeadlessScreenCapture::CaptureFrame() {
    ++captures_;
    auto frame = std::make_shared<Sprite>();
    // Truncated, so 1136 / 10 gives 113; the floor of 1 keeps a tiny canvas from producing an
    // empty picture.
    frame->width = std::max(1, static_cast<int>(canvasSize_.x / 10));
    frame->height = std::max(1, static_cast<int>(canvasSize_.y / 10));
    frame->rgba.assign(static_cast<size_t>(frame->width) * frame->height * 4, 0);
    for (size_t i = 3; i < frame->rgba.size(); i += 4)
        frame->rgba[i] = 255;
    return frame;
}

bool HeadlessScreenCapture::SavePng(const Sprite& sprite, const std::string& path) {
    if (sprite.rgba.empty() && !sprite.filePath.empty()) {
        std::error_code ec;
        std::filesystem::copy_file(sprite.filePath, path,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec)
            log::Error("Cannot save '" + path + "': " + ec.message());
        return !ec;
    }
    // EncodePng slices rows by width and height without checks, so the sizes must agree here: 64 x
    // 113 needs exactly 28928 bytes.
    if (sprite.width <= 0 || sprite.height <= 0 ||
        sprite.rgba.size() != static_cast<size_t>(sprite.width) * sprite.height * 4) {
        log::Error("Cannot save '" + path + "': the picture's pixels do not match its size");
        return false;
    }
    const std::vector<uint8_t> png = EncodePng(sprite.width, sprite.height, sprite.rgba);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so the test below catches late write errors as well as a
    // failed open.
    file.close();
    if (!file) {
        log::Error("Cannot save '" + path + "': the file cannot be written");
        return false;
    }
    return true;
}

}  // namespace engine
