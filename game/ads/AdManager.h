#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "game/ads/ApiInfor.h"
#include "game/ads/MainAdsHost.h"
#include "game/core/scene_singleton.h"

struct AdSettings;
class MainAdsManager;
class BackupVideoAdsManager;

// The only way the game reaches advertising: a banner, interstitials between rounds and
// rewarded videos, served by the main network (MainAdsManager) and, for rewarded video when the
// main network has none ready, the second network (BackupVideoAdsManager). Completions reach
// the game on the frame loop. Its configuration is set before its first frame (Configure, or
// the packaged table when it is created on demand).
class AdManager : public SceneSingleton<AdManager>, public MainAdsHost {
  public:
    AdManager();
    ~AdManager() override;

    // Whether the banner is wanted on screen; read by the main client when a banner or a
    // rewarded video finishes loading.
    static inline bool IsBannerShowing = true;

    bool IsEnableDebug = false;
    ::ApiInfor AndroidApiInfor;
    ::ApiInfor IosApiInfor;
    // The record in use, chosen at the first frame.
    ::ApiInfor ApiInfor;
    std::unique_ptr<MainAdsManager> MainAds;
    std::unique_ptr<BackupVideoAdsManager> BackupVideo;

    // The stored int "IsRemoveAds" is 1.
    static bool IsRemoveAds();
    static void SetIsRemoveAds(bool value);
    // True inside the desktop development host (Windows or macOS), where the main network is
    // bypassed.
    static bool IsEditor();

    void Configure(const AdSettings& settings);

    void InitAds();
    void ShowBanner();
    void HideBanner();
    // Shows an interstitial when one may be shown; the callback runs exactly once, at once or
    // one frame after the ad closes.
    void ShowFull(std::function<void()> callback);
    // A rewarded video is ready on either network; asking also starts a main-network load.
    bool IsRewardLoaded();
    // Plays a rewarded video from the first network that has one ready; the callback gets
    // whether it paid out. With none ready nothing happens and the callback is not called.
    void ShowReward(std::function<void(bool)> callback);
    void ApiDebug(std::string_view text) const override;

    // What the main client reads of the facade.
    engine::SceneObject& RoutineOwner() const override { return Owner(); }
    bool AdsRemoved() const override { return IsRemoveAds(); }
    bool BannerWanted() const override { return IsBannerShowing; }

    // A second facade removes its object at creation.
    void Awake() override;
    // Created on demand: configured from the packaged table.
    void Init() override;
    void Start() override;
};
