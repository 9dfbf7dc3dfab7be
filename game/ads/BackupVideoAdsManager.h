#pragma once

#include <functional>
#include <string_view>

#include "engine/ads/ad_services.h"
#include "game/ads/FrameLoopMarshal.h"

// The ads facade's client of the second network, which serves rewarded video only. The video's
// result reaches the caller on the frame loop: true when it finished, false when it was skipped
// or failed to show.
class BackupVideoAdsManager {
  public:
    static constexpr const char* kPlacement = "rewardedVideo";

    void Init(std::string_view id);
    // The network's default placement is ready.
    bool IsVideoAvailable() const;
    // The placement "rewardedVideo" is ready.
    static bool IsRewardedAdReady();
    void ShowRewardedAd(std::function<void(bool)> callback);
    void HandleShowResult(engine::ShowResult result);

  private:
    void Finish(bool success);

    std::function<void(bool)> _onFinish;
    FrameLoopMarshal _marshal;
};
