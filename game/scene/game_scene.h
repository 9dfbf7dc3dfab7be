#pragma once

#include "game/scene/panels_scene.h"
#include "game/scene/play_screen.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The game's scene as it ships: the "Main" object carrying every manager, and the play screen.
struct GameScene {
    engine::SceneObject* main = nullptr;
    PlayScreen play;
    PanelsScene panels;
};

// Builds the whole scene. The managers register as the tree wakes; none is initialised yet.
GameScene BuildGameScene(engine::Scene& scene);

// The flow controller's creation step: it runs the managers' start-up work in the start-up
// order (skin catalogue, progress store, level table, play board, panel manager), each Init
// exactly once. Its first frame then shows the load screen.
void StartManagers(GameScene& game);
