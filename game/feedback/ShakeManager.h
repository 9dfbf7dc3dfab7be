#pragma once

#include "game/core/scene_singleton.h"

// The screen shake after a merge check. So far it only counts the shakes asked for.
class ShakeManager : public SceneSingleton<ShakeManager> {
  public:
    int m_ShakeCount = 0;

    void DoShake();
    void ScreenShake();
};
