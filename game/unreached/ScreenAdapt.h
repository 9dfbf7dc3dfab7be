#pragma once

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// Fits a layout made for the reference height into a taller screen: at its first frame, when
// the reference rectangle (the Image size of m_Parent) is taller than 1140 units, m_Mine is
// scaled uniformly to 1136 / height.
class ScreenAdapt : public engine::Copyable<ScreenAdapt, engine::Behaviour> {
  public:
    engine::SceneObject* m_Parent = nullptr;
    engine::SceneObject* m_Mine = nullptr;

    void OnCopied(const engine::CopyMap& map) override;
    void Start() override { Adapt(); }

    void Adapt();
};
