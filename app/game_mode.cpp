#include "app/game_mode.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/app_paths.h"
#include "app/autoplay.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "engine/ads/ad_services.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/simulated_ad_settings.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/headless_capture.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_device.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/base/log.h"
#include "engine/device/desktop_share_sheet.h"
#include "engine/device/headless_device.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "game/board/BoardGeometry.h"
#include "game/board/GamePlayManager.h"
#include "game/localization/DeviceLanguage.h"
#include "game/scene/game_scene.h"

#ifndef TUMBLORAX_PACKAGE_ID
#define TUMBLORAX_PACKAGE_ID "com.quillavent.tumblorax"
#endif

namespace tumblorax {
namespace {

// Everything the platform provides for one run, owned here and lent to the app's context.
struct Platform {
    std::unique_ptr<engine::Backend> backend;
    engine::SdlBackend* sdl = nullptr;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::Assets> assets;
    std::unique_ptr<engine::Device> device;
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<engine::ScreenCapture> capture;
};

bool MakeHeadlessPlatform(const Options& o, Platform& p) {
    p.backend = std::make_unique<engine::HeadlessBackend>();
    auto device = std::make_unique<engine::HeadlessDevice>();
    device->SetPackageIdentifier(TUMBLORAX_PACKAGE_ID);
    if (!o.language.empty())
        device->SetSystemLanguage(o.language);
    p.device = std::move(device);
    p.audio = std::make_unique<engine::RecordingAudio>();
    p.capture = std::make_unique<engine::HeadlessScreenCapture>();
    return true;
}

bool MakeSdlPlatform(const Options& o, Platform& p) {
    const bool offscreen = o.mode == Options::Mode::Offscreen;
    if (auto message = engine::NoDisplayMessage(offscreen)) {
        std::cerr << "tumblorax: " << *message << "\n";
        return false;
    }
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

// The folder this run keeps its files in; none for a headless run without --data-dir, so
// automation never touches a player's progress or screenshot.
std::filesystem::path RunDataDirectory(const Options& o) {
    if (o.mode == Options::Mode::Headless && o.dataDir.empty())
        return {};
    return DataDirectory(o);
}

// The store: the data directory's database, else values kept in memory.
std::unique_ptr<engine::SettingsStore> MakeStore(const std::filesystem::path& directory) {
    if (directory.empty())
        return std::make_unique<engine::MemoryStore>();
    return engine::SqliteStore::Open(directory);
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the frame drawn at the end of the next frame to `path`.
bool SaveScreenshot(engine::App& app, GameScene& game, engine::ScreenCapture& capture,
                    const std::string& path) {
    bool saved = false;
    app.GetRoutines().WaitEndOfFrame(*game.main, [&] {
        if (auto frame = capture.CaptureFrame())
            saved = capture.SavePng(*frame, path);
    });
    app.RunFrame();
    if (!saved)
        std::cerr << "tumblorax: cannot write the screenshot " << path << "\n";
    return saved;
}

ScriptPlayer::Hooks ScriptHooks(engine::App& app, GameScene& game) {
    ScriptPlayer::Hooks hooks;
    hooks.dump = [&game] { std::cout << DumpState(game) << std::endl; };
    hooks.shootPoint = [](int column) {
        return engine::Vec2{BoardGeometry::kCellSize * static_cast<float>(column - 2), -400};
    };
    hooks.locate = [&app](const std::string& name,
                          std::string& error) -> std::optional<engine::Vec2> {
        engine::SceneObject* object = app.GetScene().Find(name);
        if (object == nullptr) {
            error = app.GetScene().FindIncludingInactive(name) != nullptr
                        ? "cannot tap " + name + ": it is not active (hidden or its panel closed)"
                        : "cannot tap " + name + ": no object of that name";
            return std::nullopt;
        }
        const engine::Vec3 p = object->WorldPosition();
        return engine::Vec2{p.x, p.y};
    };
    return hooks;
}

int RunScript(const Options& o, engine::App& app, GameScene& game) {
    const auto text = ReadFile(o.scriptPath);
    if (!text) {
        std::cerr << "tumblorax: cannot read the script " << o.scriptPath << "\n";
        return 2;
    }
    const ParsedScript parsed = ParseScript(*text);
    if (parsed.error) {
        std::cerr << o.scriptPath << ":" << parsed.error->line << ": " << parsed.error->message
                  << "\n";
        return 2;
    }
    ScriptPlayer player(app, ScriptHooks(app, game));
    if (auto error = player.Run(parsed.commands)) {
        std::cerr << o.scriptPath << ":" << error->line << ": " << error->message << "\n";
        return 2;
    }
    return 0;
}

void PrintRound(int round, const RoundResult& r) {
    std::cout << "round " << round << " score " << r.score << " shots " << r.shots << " merges "
              << r.merges << " largest " << r.largestBrick << " frames " << r.frames << std::endl;
}

}  // namespace

int RunGameMode(const Options& o) {
    Platform platform;
    const auto assetsRoot = engine::FindAssetsRoot(o.assetsDir);
    if (!assetsRoot) {
        std::cerr << "tumblorax: the game's assets folder was not found (give it with --assets)\n";
        return 1;
    }
    platform.assets = std::make_unique<engine::Assets>(*assetsRoot);
    const bool ready = o.mode == Options::Mode::Headless ? MakeHeadlessPlatform(o, platform)
                                                         : MakeSdlPlatform(o, platform);
    if (!ready)
        return 1;
    const std::filesystem::path dataDirectory = RunDataDirectory(o);
    platform.store = MakeStore(dataDirectory);

    engine::App app(*platform.backend, o.seed);
    engine::Context& services = app.Services();
    services.store = platform.store.get();
    services.assets = platform.assets.get();
    services.device = platform.device.get();
    services.audio = platform.audio.get();
    services.capture = platform.capture.get();
    services.dataDirectory = dataDirectory.string();
    if (platform.sdl != nullptr)
        app.GetInput().SetScreen(platform.sdl->Geometry());

    // The simulated ad network stands in for the real ones; it goes before the scene does.
    engine::SimulatedAdNetwork adNetwork(
        app.GetScene(), engine::LoadSimulatedAdSettings(*platform.assets), platform.device.get());
    engine::ScopedAdServices adServices(&adNetwork, &adNetwork);

    SetDeviceLanguageOverride(o.language);
    GameScene game = BuildGameScene(app.GetScene());
    // The flow controller starts the managers; its first frame shows the load screen, then
    // the resume prompt or home.
    StartManagers(game);
    // Debug keys (T opens a notice, D wipes the store) only for a run started with --debug.
    game.play.board->m_DebugKeys = o.debug;

    int status = 0;
    if (o.autoplay) {
        Autoplay(app, game, o.rounds, o.gameMode, BotKind::Greedy, o.seed, PrintRound);
    } else if (!o.scriptPath.empty()) {
        status = RunScript(o, app, game);
    }
    if (!o.autoplay && (o.scriptPath.empty() || o.frames >= 0))
        app.Run(o.frames);
    if (status == 0 && o.dumpState)
        std::cout << DumpState(game) << std::endl;
    if (status == 0 && !o.screenshotPath.empty() &&
        !SaveScreenshot(app, game, *platform.capture, o.screenshotPath)) {
        status = 1;
    }
    return status;
}

}  // namespace tumblorax
