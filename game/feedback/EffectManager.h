#pragma once

#include <map>
#include <string>

#include "engine/base/math.h"
#include "game/core/scene_singleton.h"
#include "game/skins/SkinType.h"

namespace engine {
class SceneObject;
}

// The merge particles: a burst at the surviving brick, tinted by the merged value and the skin
// in use, and a one-shot fireworks display. The scene supplies the particle template (its first
// child carries the emitter), the root the bursts live under and the fireworks object; what it
// leaves out is built here on first use, the root then being this manager's own object.
class EffectManager : public SceneSingleton<EffectManager> {
  public:
    engine::SceneObject* m_EffectRoot = nullptr;
    engine::SceneObject* m_Effect = nullptr;
    engine::SceneObject* m_FireEffect = nullptr;
    // Colour text per skin and brick value (2 to 8192).
    std::map<SkinType, std::map<int, std::string>> skinEffectColor;

    // Builds the colour table. It is the whole creation step: the manager registers on its
    // first Instance() access, not here.
    void Awake() override;

    // A burst for brick value `num` (2..8192) at `pos`, in the effect root's local space;
    // every burst is removed 2 seconds after it starts.
    void PlayEffect(engine::Vec3 pos, int num);
    // Shows the fireworks for 2 seconds.
    void PlayFireworksDisplay();

  private:
    void BuildColorTable();
    // The colour of a burst of `num` in the skin in use; white outside the table.
    engine::Color EffectColor(int num) const;
    engine::SceneObject& EffectRoot();
    // Calls `done` once `object` has waited `seconds` (a tween of its scale to itself).
    static void GrowWithValue(engine::SceneObject& burst, int num);
    static void AfterSeconds(engine::SceneObject& object, float seconds,
                             std::function<void()> done);
};
