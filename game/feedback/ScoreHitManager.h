#pragma once

#include <vector>

#include "engine/base/math.h"
#include "game/core/scene_singleton.h"

// Score pop-ups. So far it only records the pop-ups asked for.
class ScoreHitManager : public SceneSingleton<ScoreHitManager> {
  public:
    struct ShownScore {
        int score;
        engine::Vec3 pos;
    };
    std::vector<ShownScore> m_Shown;

    void ShowScore(int score, engine::Vec3 pos);
};
