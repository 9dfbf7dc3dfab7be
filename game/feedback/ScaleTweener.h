#pragma once

#include "engine/scene/component.h"

// An endless scale pulse of its own object between 1 and MaxScale, `time` seconds each way,
// while it is enabled.
class ScaleTweener : public engine::Copyable<ScaleTweener, engine::Behaviour> {
  public:
    float MaxScale = 1.2f;
    float time = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
};
