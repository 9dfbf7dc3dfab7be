#include "app/platform.h"

#include <SDL.h>

#include <iostream>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/headless_capture.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_device.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/device/desktop_share_sheet.h"
#include "engine/device/headless_device.h"

#ifndef TUMBLORAX_PACKAGE_ID
#define TUMBLORAX_PACKAGE_ID "com.quillavent.tumblorax"
#endif

namespace tumblorax {

void MakeHeadlessPlatform(const std::string& language, Platform& p, bool drawLists) {
    p.backend = std::make_unique<engine::HeadlessBackend>(1.0f / 30.0f, drawLists);
    auto device = std::make_unique<engine::HeadlessDevice>();
    device->SetPackageIdentifier(TUMBLORAX_PACKAGE_ID);
    if (!language.empty())
        device->SetSystemLanguage(language);
    p.device = std::move(device);
    p.audio = std::make_unique<engine::RecordingAudio>();
    p.capture = std::make_unique<engine::HeadlessScreenCapture>();
    p.unattended = true;
}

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
    std::string error;
    auto backend = engine::SdlBackend::Create(options, error);
    if (backend == nullptr) {
        std::cerr << "tumblorax: cannot open the game window: " << error << "\n";
        return false;
    }
    p.sdl = backend.get();
    p.capture = std::make_unique<engine::SdlScreenCapture>(*backend);
    // Desktops have no share sheet: sharing copies the text and confirms in the game.
    p.device = std::make_unique<engine::DesktopShareSheet>(std::make_unique<engine::SdlDevice>(
        engine::SdlDevice::Options{TUMBLORAX_PACKAGE_ID, o.language}));
    engine::Assets* assets = p.assets.get();
    p.audio = std::make_unique<engine::SdlAudio>(
        [assets](std::string_view clip) { return assets->ClipPath(clip); });
    p.backend = std::move(backend);
    return true;
}

}  // namespace tumblorax
