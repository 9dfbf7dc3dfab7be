#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/ad_events.h"
#include "engine/ads/ad_request.h"
#include "engine/ads/ad_slot.h"

namespace engine {

// The client API of the main ad network: initialise once with the app id, then banners,
// interstitials and the shared rewarded video. Calls go to the installed MainAdService; every
// call is made on the frame thread, while events may arrive on the network's thread.
class MainAdNetwork {
  public:
    static void Initialize(std::string_view appId);
};

enum class AdSize { Banner };  // the network's standard banner, 320 x 50
enum class AdPosition { Top, Bottom };

// A banner placed on screen. The network shows it by itself once it has loaded.
class BannerView {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEventHandlers& Events() { return slot_->events; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

  private:
    std::shared_ptr<AdSlot> slot_;
    AdSize size_;
    AdPosition position_;
};

// A full-screen ad shown between screens of the game; shown once per load.
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEventHandlers& Events() { return slot_->events; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();

  private:
    std::shared_ptr<AdSlot> slot_;
};

// The network's one rewarded video: every Instance() is a view of the same object, so handlers
// attached through one are seen by all. It pays (OnAdRewarded) only when watched to the end.
class RewardBasedVideoAd {
  public:
    static std::shared_ptr<RewardBasedVideoAd> Instance();

    AdEventHandlers& Events() { return slot_->events; }
    void LoadAd(const AdRequest& request, std::string adUnitId);
    bool IsLoaded() const;
    void Show();

  private:
    explicit RewardBasedVideoAd(std::shared_ptr<AdSlot> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<AdSlot> slot_;
};

}  // namespace engine
