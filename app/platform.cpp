/*
 * Fills a Platform with SDL services for a window or offscreen run, and reports failures to start.
 * The backend is made first, since the capture and the geometry refer to it, and nothing else is
 * set up if that fails.
 */
#include "app/platform.h"

#include <SDL.h>

#include <iostream>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_device.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/device/desktop_share_sheet.h"

namespace tumblorax {

void ReportStartFailure(const Options& o, const std::string& message) {
    std::cerr << "tumblorax: " << message << "\n";
    if (o.mode == Options::Mode::Window)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tumblorax", message.c_str(), nullptr);
}

bool MakeSdlPlatform(const Options& o, Platform& p) {
    const bool offscreen = o.mode == Options::Mode::Offscreen;
    p.unattended = offscreen;
    engine::SdlBackendOptions options;
    options.title = "Tumblorax";
    options.offscreen = offscreen;
    // The clock counts calls instead of real time: at a rate of 50 it returns 0.02, 0.04, 0.06 and
    // so on, so timing does not depend on the machine's speed.
    if (offscreen && o.displayRate > 0)
        options.clock = [seconds = 0.0, frame = 1.0 / o.displayRate]() mutable {
            return seconds += frame;
        };
    std::string error;
    auto backend = engine::SdlBackend::Create(options, error);
    if (backend == nullptr) {
        std::cerr << "tumblorax: cannot open the game window: " << error << "\n";
        return false;
    }
    // These borrowed pointers stay valid after the move below, which hands over ownership without
    // moving the backend itself.
    p.sdl = backend.get();
    p.screen = &backend->Geometry();
    p.capture = std::make_unique<engine::SdlScreenCapture>(*backend);
    // Desktops have no share sheet: sharing copies the text and confirms in the game.
    p.device = std::make_unique<engine::DesktopShareSheet>(std::make_unique<engine::SdlDevice>(
        engine::SdlDevice::Options{TUMBLORAX_PACKAGE_ID, o.language}));
    // The audio keeps this plain pointer, so the platform's assets must be set before this call
    // and not replaced while the audio is in use.
    engine::Assets* assets = p.assets.get();
    p.audio = std::make_unique<engine::SdlAudio>(
        [assets](std::string_view clip) { return assets->ClipPath(clip); });
    p.backend = std::move(backend);
    return true;
}

}  // namespace tumblorax
