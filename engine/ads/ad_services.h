#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ad_request.h"
#include "engine/ads/ad_slot.h"

namespace engine {

// What the second network reports when a video placement closes.
enum class ShowResult { Finished, Skipped, Failed };

// The main ad network behind BannerView, InterstitialAd and RewardBasedVideoAd. Every call comes
// from the frame thread; outcomes arrive later through the slot's handlers.
class MainAdService {
  public:
    virtual ~MainAdService() = default;
    virtual void Initialize(std::string_view appId) = 0;
    // Starts loading the slot's ad; Loaded or FailedToLoad follows.
    virtual void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) = 0;
    // A banner becomes visible; a loaded full-screen ad goes on screen (Opening ... Closed).
    virtual void Show(const std::shared_ptr<AdSlot>& slot) = 0;
    virtual void Hide(const std::shared_ptr<AdSlot>& slot) = 0;
    // The slot raises no more events.
    virtual void Destroy(const std::shared_ptr<AdSlot>& slot) = 0;
    // The network's one rewarded-video object, shared by every caller.
    virtual std::shared_ptr<AdSlot> SharedRewardedVideo() = 0;
};

// The second network: rewarded video placements, each ready or not, shown with a result handler.
class VideoAdService {
  public:
    virtual ~VideoAdService() = default;
    virtual void Initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string DefaultPlacement() const = 0;
    virtual bool IsReady(std::string_view placement) const = 0;
    // The result handler may be called from the network's thread.
    virtual void Show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};

// The networks the ad client objects reach. Installed for as long as a ScopedAdServices lives;
// with none installed, calls log a warning and nothing loads.
MainAdService* InstalledMainAdService();
VideoAdService* InstalledVideoAdService();

class ScopedAdServices {
  public:
    ScopedAdServices(MainAdService* main, VideoAdService* video);
    ~ScopedAdServices();
    ScopedAdServices(const ScopedAdServices&) = delete;
    ScopedAdServices& operator=(const ScopedAdServices&) = delete;

  private:
    MainAdService* previousMain_;
    VideoAdService* previousVideo_;
};

}  // namespace engine
