/*
 * Builds the complete game on a platform that has neither display nor saved progress, and measures
 * its scene. Create fills the platform first and starts the game on it last, because the running
 * game borrows the platform's services by plain pointer. The scene count takes the bricks' objects
 * away from the scene's total.
 */
#include "app/headless_game.h"

#include "engine/backend/headless/headless_backend.h"
#include "engine/store/memory_store.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"

namespace tumblorax {

HeadlessGame::~HeadlessGame() = default;

std::unique_ptr<HeadlessGame> HeadlessGame::Create(const std::string& assetsDir, uint64_t seed,
                                                   std::string& error) {
    const auto assetsRoot = engine::FindAssetsRoot(assetsDir);
    if (!assetsRoot) {
        error = "the game's assets folder was not found (give it with --assets)";
        return nullptr;
    }
    std::unique_ptr<HeadlessGame> game(new HeadlessGame());
    Platform& p = game->platform_;
    p.assets = std::make_unique<engine::Assets>(*assetsRoot);
    p.store = std::make_unique<engine::MemoryStore>();
    // Simulations and the frame benchmark never look at the picture: no draw list is built.
    MakeHeadlessPlatform("", p, false);
    game->running_ = std::make_unique<RunningGame>(p, seed);
    return game;
}

namespace {

// Counts the object itself and everything below it, so an owner with two childless children gives
// 3.
size_t SubtreeSize(const engine::SceneObject& object) {
    size_t size = 1;
    for (const auto& child : object.Children())
        size += SubtreeSize(*child);
    return size;
}

}  // namespace

size_t SceneObjectsBesideBricks(engine::Scene& scene, GameScene& game) {
    // With 100 live objects and ten bricks of three objects each, the result is 100 - 30 = 70.
    size_t bricks = 0;
    for (const auto& [column, list] : game.play.board->BricksDic()) {
        for (const Brick* brick : list)
            bricks += SubtreeSize(brick->Owner());
    }
    return scene.ObjectCount() - bricks;
}

}  // namespace tumblorax
