#pragma once

#include "game/scene/panel_layout.h"
#include "game/scene/panel_nodes.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class GameUIManager;
class GamePlayManager;
struct PlayScreen;

// The objects the panel layout built, as the game reaches them.
struct PanelsScene {
    engine::SceneObject* canvas = nullptr;
    GameUIManager* manager = nullptr;
    ColorSlots slots{};
};

// Paints the whole canvas with the layout's starting skin's background, under everything else;
// built before the play screen.
engine::SceneObject& BuildBackdrop(engine::Scene& scene, const PanelLayout& layout);

// The play screen's recoloured labels in their slots: score, best score, start hint and the
// speed notice.
ColorSlots PlayScreenColorSlots(const PlayScreen& play);

// Builds every panel of the panel manager under a new object "PanelCanvas" (drawn over the play
// screen) from `layout` (the packaged table "PanelLayout"), the play screen's pause button under
// `playContent`, and wires `manager`'s references: panels, tutorial finger, tip, flying
// coins, and the 33 recoloured labels (the play screen's four are passed in `slots`
// already) and the themed image. Panels start inactive, except the load screen.
PanelsScene BuildPanels(engine::Scene& scene, const PanelLayout& layout, GameUIManager& manager,
                        engine::SceneObject& playContent, ColorSlots slots);

// The keyboard's focus ring over every panel (drawn over all of them; off while the board takes
// the keys).
void BuildKeyboardFocus(engine::SceneObject& canvas, GameUIManager& manager,
                        GamePlayManager& board);
