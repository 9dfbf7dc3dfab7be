#pragma once

#include "game/core/scene_singleton.h"

class Brick;

// Makes the bricks of the board from one template, as children of its own object (which sits
// at the origin of the moving board content).
class BricksFactoryManager : public SceneSingleton<BricksFactoryManager> {
  public:
    // The brick template: an object carrying a Brick and its image.
    engine::SceneObject* m_brick = nullptr;

    // A new brick at the spawn position of column `array`, initialised with the arguments. It
    // is neither added to a column nor moving: the caller does both. Null (logged) when the
    // template is missing or carries no Brick.
    Brick* CreateBrick(int array, int index, int value, int maxvalue);
};
