#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/platform.h"
#include "app/running_game.h"
#include "game/scene/game_scene.h"

namespace engine {
class Scene;
}  // namespace engine

namespace tumblorax {

// The whole game on the headless backend with its progress kept in memory, started the way the
// headless runner starts it: what the balancing simulator and the frame benchmark play.
class HeadlessGame {
  public:
    // The started game, or null with `error` set when the assets folder cannot be found (an
    // empty `assetsDir` looks in the usual places).
    static std::unique_ptr<HeadlessGame> Create(const std::string& assetsDir, uint64_t seed,
                                                std::string& error);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::App& App() { return running_->App(); }
    GameScene& Game() { return running_->Game(); }

  private:
    HeadlessGame() = default;

    Platform platform_;  // outlives the game that runs on it
    std::unique_ptr<RunningGame> running_;
};

// Live scene objects that are not part of the play board's bricks: the figure that must come
// back to the same level once a round's effects have played out.
size_t SceneObjectsBesideBricks(engine::Scene& scene, GameScene& game);

}  // namespace tumblorax
