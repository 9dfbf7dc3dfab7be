#pragma once

#include "engine/base/math.h"
#include "game/core/scene_singleton.h"

// Shakes the object it sits on once after each merge check, then puts it back where it rests.
class ShakeManager : public SceneSingleton<ShakeManager> {
  public:
    // Seconds of one shake and its largest offset per axis, in local units.
    float m_ShakeTime = 0.3f;
    engine::Vec3 m_ShakeValue{};
    // Where the object rests; taken when the manager wakes.
    engine::Vec3 m_DefPos{};

    void Awake() override;

    void DoShake() { ScreenShake(); }
    // Milliseconds of the short vibration that goes with a shake, where the device vibrates.
    int m_VibrateMs = 40;

    // Ten offsets a second, each turning up to 90 degrees, fading out towards the end, and a
    // short vibration. Shakes started while one runs overlap it. With the shake switch off
    // (the store's phone-shake setting), neither happens.
    void ScreenShake();
};
