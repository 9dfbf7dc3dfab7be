#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/ads/ad_request.h"
#include "engine/ads/main_ad_network.h"
#include "game/ads/ApiInfor.h"
#include "game/ads/FrameLoopMarshal.h"
#include "game/ads/MainAdsHost.h"

// The ads facade's client of the main network: banner, interstitials and the shared rewarded
// video. Each kind keeps its own load state, retries a failed load up to NumTryLoad times at
// once, and interstitials are throttled by game time. Network events are handed to the frame
// loop; the game's completions run one frame after the ad closes, from a timed routine on the
// facade's object.
class MainAdsManager {
  public:
    explicit MainAdsManager(MainAdsHost& facade);
    MainAdsManager(const MainAdsManager&) = delete;
    MainAdsManager& operator=(const MainAdsManager&) = delete;

    void InitMainAds(const ::ApiInfor& infor);

    void RequestBanner();
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    bool HasBanner() const { return _bannerView != nullptr; }
    void ShowBanner();
    void HideBanner();

    void RequestInterstitial();
    // The current interstitial reports loaded.
    bool IsInterstitialAds() const;
    // The least interval since the last interstitial started has passed.
    bool CanShowFull() const;
    void ShowInterstitial(std::function<void()> callback);

    void RequestReward();
    // Loaded: true. Otherwise starts a load (when none runs) and answers false.
    bool IsRewardLoaded();
    void ShowReward(std::function<void(bool)> callback);

    engine::AdRequest GetAdRequest() const;

    // One frame later: the interstitial's / rewarded video's completion.
    void CompleteMethodInterstitial();
    void CompleteMethodRewardedVideo(bool isRewarded);

  private:
    void HandleBannerLoaded();
    void HandleBannerFailed(const std::string& message);
    void HandleInterstitialLoaded();
    void HandleInterstitialFailed(const std::string& message);
    void HandleInterstitialClosed();
    void HandleRewardLoaded();
    void HandleRewardFailed(const std::string& message);
    void HandleRewardClosed();
    // After a failed load: request the kind again while the counter is below NumTryLoad.
    void RetryLoad(int& counter, std::string_view label, void (MainAdsManager::*request)());
    void Debug(std::string_view text) const;
    float Now() const;

    MainAdsHost& _facade;
    ::ApiInfor _apiInfor;

    std::unique_ptr<engine::BannerView> _bannerView;
    bool _isBannerRequesting = false;
    bool _isBannerLoaded = false;
    int _countTryLoadBanner = 0;

    std::unique_ptr<engine::InterstitialAd> _interstitialAd;
    bool _isInterstitialAdRequesting = false;
    std::function<void()> _onInterstitialClosed;
    int _countTryLoadInterstitial = 0;
    float _lastTimeShowInterstitial = 0;

    std::shared_ptr<engine::RewardBasedVideoAd> rewardBasedVideo;
    bool _isRewardRequesting = false;
    bool _isRewardShowing = false;
    bool _isInited = false;
    std::function<void(bool)> _onRewardClosed;
    int _countTryLoadReward = 0;
    bool _isRewarded = false;

    FrameLoopMarshal _marshal;
};
