#pragma once

#include <functional>
#include <vector>

#include "game/panels/GameShow.h"

namespace engine {
class SceneObject;
}

// The resume prompt offered at start when a round was left unfinished.
class PopPanel : public engine::Copyable<PopPanel, GameShow> {
  public:
    // Layout references; the prompt's code does not use them.
    engine::SceneObject* m_Root = nullptr;
    engine::SceneObject* m_Bg = nullptr;
    std::vector<engine::SceneObject*> m_List;

    void Open(std::function<void()> callBack, float dealy) override;

    void Home();
    void Continue();
    void NewGame();
};
