#pragma once

#include <string>
#include <vector>

#include "engine/ads/ad_network_base.h"

namespace engine {

// A network for tests: nothing happens until the test says so. Loads wait until FinishLoad,
// ads on screen until PayReward / Close, second-network placements are ready when the test
// makes them so and videos end with FinishVideo. Every request is recorded. Events are raised
// inside these calls, or on the worker thread when the network is made with WorkerThread.
class ScriptedAdNetwork : public AdNetworkBase {
  public:
    struct LoadRecord {
        AdFormat format;
        std::string adUnitId;
        AdRequest request;
    };

    explicit ScriptedAdNetwork(AdEventThread thread = AdEventThread::FrameThread);

    const std::vector<LoadRecord>& Loads() const { return loads_; }
    int LoadCount(AdFormat format) const;
    bool IsLoading(AdFormat format) const;
    int ShowCount(AdFormat format) const;
    bool IsOnScreen(AdFormat format) const;
    bool IsBannerVisible() const { return IsOnScreen(AdFormat::Banner); }

    // Ends the load under way for the format (the newest live ad of it); false when none is.
    bool FinishLoad(AdFormat format, bool success, const std::string& message = "No fill");
    void PayReward(const AdReward& reward = {"coins", 1});
    // Closes the full-screen ad of the format that is on screen.
    void Close(AdFormat format);
    void LeaveApplication(AdFormat format);

    void SetPlacementReady(const std::string& placement, bool ready) {
        AdNetworkBase::SetPlacementReady(placement, ready);
    }
    void SetDefaultPlacement(std::string placement) {
        AdNetworkBase::SetDefaultPlacement(std::move(placement));
    }
    const std::vector<std::string>& VideoShows() const { return videoShows_; }
    void FinishVideo(ShowResult result) { AdNetworkBase::FinishVideo(result); }

  protected:
    void OnLoad(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
    void OnShowFullScreen(const std::shared_ptr<AdSlot>& slot) override;
    void OnShowVideo(const std::string& placement) override;

  private:
    std::shared_ptr<AdSlot> Newest(AdFormat format, bool AdSlot::*flag) const;

    std::vector<LoadRecord> loads_;
    std::vector<AdFormat> shows_;
    std::vector<std::string> videoShows_;
};

}  // namespace engine
