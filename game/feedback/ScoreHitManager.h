#pragma once

#include "engine/base/math.h"
#include "game/core/scene_singleton.h"

namespace engine {
class SceneObject;
}

// Score pop-ups: a copy of the pop-up template under this manager's object for every score
// gain. A scene that supplies no template gets the built-in one on first use.
class ScoreHitManager : public SceneSingleton<ScoreHitManager> {
  public:
    // The template object; it carries a ScoreTweener.
    engine::SceneObject* m_ScoreHit = nullptr;

    // A pop-up of `score` for the point `pos` of this manager's local space.
    void ShowScore(int score, engine::Vec3 pos);
    // Removes the pop-ups still showing (the round's picture is taken without them).
    void ClearScores();
};
