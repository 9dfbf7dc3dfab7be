#pragma once

#include <memory>
#include <string>

#include "engine/ads/ad_services.h"
#include "engine/ads/main_ad_network.h"
#include "engine/scene/component.h"
#include "game/ads/FrameLoopMarshal.h"

namespace engine {
struct Sprite;
}
struct LegacyAdSettings;

// An older, self-contained ad controller beside the facade: it talks to both networks itself,
// keeps its own "noAds" switch in the settings store, shows an interstitial on every seventh
// request and falls back to the second network when the main one has nothing loaded. Nothing
// in the game calls it; it is not placed in the shipped scene.
class adControl : public engine::Copyable<adControl, engine::Behaviour> {
  public:
    static constexpr const char* kNoAdsKey = "noAds";
    static constexpr const char* kAdCountKey = "adCount";

    static inline adControl* adControlS = nullptr;

    bool dataReset = false;
    std::shared_ptr<engine::RewardBasedVideoAd> ad;
    std::string appId;
    std::string rewardId;
    std::string bannerId;
    std::string interstitialId;
    bool isTest = false;
    std::string deviceId;
    std::unique_ptr<engine::BannerView> banner;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::string backupVideoAdsId;
    // Interstitial requests since the last one shown; in memory only.
    int adCount = 0;
    std::shared_ptr<const engine::Sprite> cursorTexture;
    bool customCursorOn = false;
    // The store page rateCheck opens.
    std::string rateUrl;

    adControl() = default;
    // A copy shares nothing live: no ads, a fresh counter.
    adControl(const adControl& other);

    void ApplySettings(const LegacyAdSettings& settings);

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    void dataSave();
    void LoadReward();
    void ViewRewardVideo();
    void ShowBackupRewarded();
    void RequestBanner();
    void ShowBanner();
    void HideBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    void ShowBackupAd();
    void initBackupVideoAds();
    void HandleShowResult(engine::ShowResult result);
    void rateCheck();
    void example();
    void showRewardVideo();
    void showLeaderboard();
    void saveScore();

  private:
    bool NoAds() const;
    void AttachRewardHandlers();

    std::unique_ptr<FrameLoopMarshal> marshal_;
};
