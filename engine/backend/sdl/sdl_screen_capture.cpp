/*
 * Copies the drawn canvas area out of the renderer into a run-time sprite, and writes a sprite out
 * as a PNG. Both use tightly packed RGBA rows of width * 4 bytes, so a captured frame can go
 * straight to SavePng. Failures are logged and returned as null or false.
 */
#include "engine/backend/sdl/sdl_screen_capture.h"

#include <SDL_image.h>

#include "engine/assets/sprite.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/base/log.h"

namespace engine {

std::shared_ptr<const Sprite> SdlScreenCapture::CaptureFrame() {
    backend_.DrawUndrawnFrame();
    const SDL_Rect area = backend_.CanvasRect();
    if (area.w <= 0 || area.h <= 0) {
        log::Error("Screen capture: no frame has been drawn");
        return nullptr;
    }
    auto frame = std::make_shared<Sprite>();
    frame->width = area.w;
    frame->height = area.h;
    frame->rgba.resize(static_cast<size_t>(area.w) * area.h * 4);
    // The pitch must match the buffer sized above: a 10 pixel wide area takes 40 bytes a row,
    // without padding.
    if (SDL_RenderReadPixels(&backend_.Renderer(), &area, SDL_PIXELFORMAT_RGBA32,
                             frame->rgba.data(), area.w * 4) != 0) {
        log::Error(std::string("Screen capture failed: ") + SDL_GetError());
        return nullptr;
    }
    return frame;
}

// Run-time pixels win over the file path; a sprite with neither leaves the surface null and ends
// in the error below.
bool SdlScreenCapture::SavePng(const Sprite& sprite, const std::string& path) {
    sdl::SurfacePtr surface;
    if (!sprite.rgba.empty()) {
        // The surface borrows these bytes with the given size, so a short buffer would be read
        // past its end.
        if (sprite.width <= 0 || sprite.height <= 0 ||
            sprite.rgba.size() != static_cast<size_t>(sprite.width) * sprite.height * 4) {
            log::Error("Cannot save '" + path + "': the picture's pixels do not match its size");
            return false;
        }
        // SDL only reads the pixels here.
        surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.rgba.data()),
                                                         sprite.width, sprite.height, 32,
                                                         sprite.width * 4, SDL_PIXELFORMAT_RGBA32));
    } else if (!sprite.filePath.empty()) {
        surface.reset(IMG_Load(sprite.filePath.c_str()));
    }
    if (!surface) {
        log::Error("Cannot save '" + path + "': the picture has no readable pixels (" +
                   SDL_GetError() + ")");
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log::Error("Cannot save '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
