#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_network_base.h"
#include "engine/ads/simulated_ad_settings.h"
#include "engine/base/math.h"
#include "engine/base/random.h"

namespace engine {

class Device;
class Scene;
class SceneObject;
class TestAdScreen;

// Both ad networks played out inside the game, for the desktop build and the headless runner.
// Loads finish after the configured latency of game time (measured by a clock object it places
// in the scene), fill with the configured rate and fail with one of the configured messages, or
// with "Network Error" when the device reports no network. Full-screen ads and videos are drawn
// as a TestAdScreen; a rewarded video pays when its countdown ends, and a second-network video
// closed before then is reported skipped. Banners are drawn as a strip at the bottom. Events
// arrive on the frame thread or, when so configured, on a worker thread.
//
// Make it after the scene and destroy it before the scene: it removes its objects on the way.
class SimulatedAdNetwork : public AdNetworkBase {
  public:
    SimulatedAdNetwork(Scene& scene, SimulatedAdSettings settings, const Device* device = nullptr);
    ~SimulatedAdNetwork() override;

    const SimulatedAdSettings& Settings() const { return settings_; }
    // The test advertisement on screen, or null.
    TestAdScreen* Screen() const;

    // Steps the network's clock; its clock object calls it every frame.
    void Advance(float deltaTime);

  protected:
    void OnLoad(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
    void OnShowFullScreen(const std::shared_ptr<AdSlot>& slot) override;
    void OnBannerVisibility(const std::shared_ptr<AdSlot>& slot, bool visible) override;
    void OnSlotDestroyed(const std::shared_ptr<AdSlot>& slot) override;
    void OnVideoInitialize() override;
    void OnShowVideo(const std::string& placement) override;

  private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> action;
    };

    void After(float seconds, std::function<void()> action);
    // Whether the next load fills, and the message of one that does not.
    bool DrawFill(double rate);
    std::string FailureMessage();
    bool Offline() const;
    void LoadPlacement(const std::string& placement);
    TestAdScreen& OpenScreen(float seconds, std::string prefix, std::string doneText);
    Vec2 CanvasSize() const;
    void DestroyObject(uint64_t id);

    Scene& scene_;
    SimulatedAdSettings settings_;
    const Device* device_;
    Random random_;
    double time_ = 0;
    uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    uint64_t clockObject_ = 0;
    uint64_t screenObject_ = 0;
    std::map<const AdSlot*, uint64_t> banners_;
};

}  // namespace engine
