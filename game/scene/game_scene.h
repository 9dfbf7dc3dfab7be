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

class ConfigeManager;
class GameDataManager;
class AdManager;
class GameManager;
class GamePlayManager;
class GameUIManager;

// Binds every seam where a lower folder of the game calls a higher one: the board's calls to
// the flow, the panels and the ads facade and its "shot resolved" completion, the progress
// store's board and coin flight, the panels' flow actions and the skin catalogue's skin in use.
// The managers live as long as the scene, and so do the bindings.
void BindSeams(GameManager& flow, GameUIManager& ui, GameDataManager& data, ConfigeManager& skins,
               AdManager& ads, GamePlayManager& board);

// Builds the whole scene. The managers register as the tree wakes; none is initialised yet.
GameScene BuildGameScene(engine::Scene& scene);

// The flow controller's creation step: it runs the managers' start-up work in the start-up
// order (skin catalogue, progress store, level table, play board, panel manager), each Init
// exactly once. Its first frame then shows the load screen.
void StartManagers(GameScene& game);
