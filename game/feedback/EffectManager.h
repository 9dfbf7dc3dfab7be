#pragma once

#include <vector>

#include "engine/base/math.h"
#include "game/core/scene_singleton.h"

// Merge particles. So far it only records the bursts asked for.
class EffectManager : public SceneSingleton<EffectManager> {
  public:
    struct PlayedEffect {
        engine::Vec3 pos;
        int num;
    };
    std::vector<PlayedEffect> m_Played;

    void PlayEffect(engine::Vec3 pos, int num);
};
