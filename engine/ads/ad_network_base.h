#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/ad_event_thread.h"
#include "engine/ads/ad_services.h"

namespace engine {

// The bookkeeping both networks share: the state of every slot, the one shared rewarded video,
// the second network's ready placements, and raising events on the chosen thread. A network
// built on it decides when loads finish and how ads are put on screen.
class AdNetworkBase : public MainAdService, public VideoAdService {
  public:
    explicit AdNetworkBase(AdEventThread thread);
    ~AdNetworkBase() override;

    AdEventThread EventThread() const { return delivery_.Thread(); }
    // Waits until events handed to the worker thread so far have been raised.
    void WaitForEvents() { delivery_.WaitUntilIdle(); }
    const std::vector<std::string>& InitializedAppIds() const { return appIds_; }

    // MainAdService
    void Initialize(std::string_view appId) override;
    void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
    void Show(const std::shared_ptr<AdSlot>& slot) override;
    void Hide(const std::shared_ptr<AdSlot>& slot) override;
    void Destroy(const std::shared_ptr<AdSlot>& slot) override;
    std::shared_ptr<AdSlot> SharedRewardedVideo() override;

    // VideoAdService
    void Initialize(std::string_view gameId, bool testMode) override;
    bool IsInitialized() const override { return videoInitialized_; }
    std::string DefaultPlacement() const override { return defaultPlacement_; }
    bool IsReady(std::string_view placement) const override;
    void Show(std::string_view placement, std::function<void(ShowResult)> onResult) override;

    const std::string& VideoGameId() const { return videoGameId_; }
    bool VideoTestMode() const { return videoTestMode_; }
    // The placement on screen, empty when none.
    const std::string& VideoShowing() const { return videoShowing_; }

  protected:
    // Hooks for the network built on this base; all run on the frame thread.
    virtual void OnLoad(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) = 0;
    virtual void OnShowFullScreen(const std::shared_ptr<AdSlot>& slot) = 0;
    virtual void OnBannerVisibility(const std::shared_ptr<AdSlot>& /*slot*/, bool /*visible*/) {}
    virtual void OnSlotDestroyed(const std::shared_ptr<AdSlot>& /*slot*/) {}
    virtual void OnVideoInitialize() {}
    virtual void OnShowVideo(const std::string& /*placement*/) {}

    // Outcomes, decided by the network. A banner that loads becomes visible by itself.
    void FinishLoad(const std::shared_ptr<AdSlot>& slot, bool success, const std::string& message);
    void PayReward(const std::shared_ptr<AdSlot>& slot, const AdReward& reward);
    void CloseFullScreen(const std::shared_ptr<AdSlot>& slot);
    void LeaveApplication(const std::shared_ptr<AdSlot>& slot);
    void SetPlacementReady(const std::string& placement, bool ready);
    void SetDefaultPlacement(std::string placement) { defaultPlacement_ = std::move(placement); }
    // Closes the placement on screen with `result`; nothing when none is on screen.
    void FinishVideo(ShowResult result);

    // Every live slot this network has seen, oldest first.
    std::vector<std::shared_ptr<AdSlot>> LiveSlots() const;

  private:
    void Raise(const std::shared_ptr<AdSlot>& slot,
               std::function<void(const AdEventHandlers&)> fire);
    void RaiseVideoResult(std::function<void(ShowResult)> onResult, ShowResult result);
    void Track(const std::shared_ptr<AdSlot>& slot);

    std::vector<std::weak_ptr<AdSlot>> slots_;
    std::shared_ptr<AdSlot> sharedRewardedVideo_;
    std::vector<std::string> appIds_;

    bool videoInitialized_ = false;
    std::string videoGameId_;
    bool videoTestMode_ = false;
    std::string defaultPlacement_ = "video";
    std::set<std::string, std::less<>> readyPlacements_;
    std::string videoShowing_;
    std::function<void(ShowResult)> videoResult_;

    // Last member: its worker stops before the rest of the network goes.
    AdEventDelivery delivery_;
};

}  // namespace engine
