#pragma once

#include "game/core/scene_singleton.h"

// The ads facade. So far it answers only the play board's question; no ad network is connected
// yet, so no rewarded video is ever loaded.
class AdManager : public SceneSingleton<AdManager> {
  public:
    bool IsRewardLoaded() const { return false; }
};
