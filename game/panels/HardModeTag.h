#pragma once

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The play screen's tag that says a round of the hard mode is being played: shown while the
// mode in play is the hard one, hidden otherwise.
class HardModeTag : public engine::Copyable<HardModeTag, engine::Behaviour> {
  public:
    engine::SceneObject* m_Tag = nullptr;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;
};
