#pragma once

#include <string_view>

namespace engine {
class SceneObject;
}

// What the main network's client needs of the facade that owns it: the object its completion
// routines run on, the two ads switches it reads when a load finishes, and the debug log.
class MainAdsHost {
  public:
    virtual engine::SceneObject& RoutineOwner() const = 0;
    // The player bought the removal of ads.
    virtual bool AdsRemoved() const = 0;
    // The banner is wanted on screen.
    virtual bool BannerWanted() const = 0;
    virtual void ApiDebug(std::string_view text) const = 0;

  protected:
    ~MainAdsHost() = default;
};
