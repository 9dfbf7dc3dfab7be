#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/app/backend.h"
#include "engine/app/screen_capture.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/net/http_client.h"
#include "engine/store/settings_store.h"

namespace engine {
class SdlBackend;
}

namespace tumblorax {

// Everything the platform provides for one run, owned here and lent to the app's context.
struct Platform {
    std::unique_ptr<engine::Backend> backend;
    engine::SdlBackend* sdl = nullptr;  // the backend, when it is a window or offscreen canvas
    // The window's geometry, which pointer positions are mapped through; null without a window.
    const engine::ScreenGeometry* screen = nullptr;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::Assets> assets;
    std::unique_ptr<engine::Device> device;
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<engine::ScreenCapture> capture;
    // The network the world board is reached through; null when the run has none.
    std::unique_ptr<engine::HttpClient> http;
    std::filesystem::path dataDirectory;  // empty: the run keeps no files
    // Nobody plays this run (headless or offscreen): a fault of the game's start-up order stops
    // it rather than being logged and played over.
    bool unattended = false;
};

// The headless backend, device, audio and capture of an unattended run; `language` overrides
// the device's language when not empty. The store and assets are the caller's. Without
// `drawLists` its frames build no draw list (a run that nothing reads the picture of).
void MakeHeadlessPlatform(const std::string& language, Platform& platform, bool drawLists = true);

// Tells the player why the game cannot start: on stderr, and for a window run also in a message
// box (a player who started the game from a desktop sees no terminal).
void ReportStartFailure(const Options& options, const std::string& message);

// The SDL window (or offscreen canvas for --offscreen) with its device, audio and capture; false
// after a message on stderr when there is no display or the window cannot open. Needs
// `platform.assets`, which the audio reads its clips from.
bool MakeSdlPlatform(const Options& options, Platform& platform);

}  // namespace tumblorax
