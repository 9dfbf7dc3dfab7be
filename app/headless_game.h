#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/scene/game_scene.h"

namespace engine {
class App;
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

    engine::App& App();
    GameScene& Game() { return game_; }

  private:
    struct Platform;
    HeadlessGame();

    std::unique_ptr<Platform> platform_;
    GameScene game_;
};

// Live scene objects that are not part of the play board's bricks: the figure that must come
// back to the same level once a round's effects have played out.
size_t SceneObjectsBesideBricks(engine::Scene& scene, GameScene& game);

}  // namespace tumblorax
