#pragma once

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// A row of settings buttons that shows the state of the sound, vibration and ads switches.
class FunctionBtns : public engine::Copyable<FunctionBtns, engine::Behaviour> {
  public:
    engine::SceneObject* m_NOAD = nullptr;
    engine::SceneObject* m_NOShake = nullptr;
    engine::SceneObject* m_Shake = nullptr;
    engine::SceneObject* m_Audio = nullptr;
    engine::SceneObject* m_NOAudio = nullptr;
    engine::SceneObject* m_Restore = nullptr;

    void OnCopied(const engine::CopyMap& map) override;

    // One button per switch for its state; the no-ads button only while ads are on, the sound
    // buttons moved into its place while it is hidden; the restore button never.
    void Refresh();
};
