#include "app/headless_game.h"

#include <optional>

#include "engine/ads/ad_services.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/simulated_ad_settings.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/headless_capture.h"
#include "engine/device/headless_device.h"
#include "engine/store/memory_store.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"

namespace tumblorax {

// Declared in the order they must be built; the app and the scene go before the services
// they lend out are freed.
struct HeadlessGame::Platform {
    explicit Platform(const std::filesystem::path& assetsRoot, uint64_t seed)
        : assets(assetsRoot), app(backend, seed) {}

    engine::HeadlessBackend backend;
    engine::MemoryStore store;
    engine::Assets assets;
    engine::HeadlessDevice device;
    engine::RecordingAudio audio;
    engine::HeadlessScreenCapture capture;
    engine::App app;
    std::optional<engine::SimulatedAdNetwork> adNetwork;
    std::optional<engine::ScopedAdServices> adServices;
};

HeadlessGame::HeadlessGame() = default;
HeadlessGame::~HeadlessGame() = default;

engine::App& HeadlessGame::App() {
    return platform_->app;
}

std::unique_ptr<HeadlessGame> HeadlessGame::Create(const std::string& assetsDir, uint64_t seed,
                                                   std::string& error) {
    const auto assetsRoot = engine::FindAssetsRoot(assetsDir);
    if (!assetsRoot) {
        error = "the game's assets folder was not found (give it with --assets)";
        return nullptr;
    }
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    game->platform_ = std::make_unique<Platform>(*assetsRoot, seed);
    Platform& p = *game->platform_;
    engine::Context& services = p.app.Services();
    services.store = &p.store;
    services.assets = &p.assets;
    services.device = &p.device;
    services.audio = &p.audio;
    services.capture = &p.capture;
    // The simulated ad network goes before the scene does, as in the runner.
    p.adNetwork.emplace(p.app.GetScene(), engine::LoadSimulatedAdSettings(p.assets), &p.device);
    p.adServices.emplace(&*p.adNetwork, &*p.adNetwork);

    // The flow controller starts the managers; its first frame shows the load screen, then home.
    game->game_ = BuildGameScene(p.app.GetScene());
    StartManagers(game->game_);
    return game;
}

namespace {

size_t SubtreeSize(const engine::SceneObject& object) {
    size_t size = 1;
    for (const auto& child : object.Children())
        size += SubtreeSize(*child);
    return size;
}

}  // namespace

size_t SceneObjectsBesideBricks(engine::Scene& scene, GameScene& game) {
    size_t bricks = 0;
    for (const auto& [column, list] : game.play.board->BricksDic()) {
        for (const Brick* brick : list)
            bricks += SubtreeSize(brick->Owner());
    }
    return scene.ObjectCount() - bricks;
}

}  // namespace tumblorax
