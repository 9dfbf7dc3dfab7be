/*
 * Runs a load cycle for each ad kind: a request sets that kind's requesting flag and starts a
 * load, the loaded or failed handler clears the flag, and closing an interstitial or rewarded
 * video starts the next load. InitMainAds comes first, because the requests read the ids and
 * limits it copies into _apiInfor. A callback for an ad that does play waits in a field until the
 * close handler schedules it. Handlers are subscribed through _marshal, so the flags and counters
 * they change are touched on the frame loop.
 */
#include "game/ads/MainAdsManager.h"

#include <string>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "engine/base/log.h"
#include "engine/tween/routines.h"
#include "game/core/api_extention.h"

MainAdsManager::MainAdsManager(MainAdsHost& facade) : _facade(facade) {}

void MainAdsManager::InitMainAds(const ::ApiInfor& infor) {
    _apiInfor = infor;
    if (!_apiInfor.AppId.empty())
        engine::MainAdNetwork::Initialize(APIExtention::CorrectString(_apiInfor.AppId));
    if (_apiInfor.IsUseBanner && !_facade.AdsRemoved())
        RequestBanner();
    if (_apiInfor.IsUseInterstitial && !_facade.AdsRemoved()) {
        RequestInterstitial();
        // The first loaded interstitial may be shown at once.
        _lastTimeShowInterstitial = Now() - static_cast<float>(_apiInfor.InterstitialInterval);
    }
    // Rewarded video is requested even when the removal of ads was bought, unlike the two kinds
    // above.
    if (_apiInfor.IsUseReward)
        RequestReward();
}

engine::AdRequest MainAdsManager::GetAdRequest() const {
    engine::AdRequest::Builder builder;
    for (const auto& device : _apiInfor.TestDevices) {
        if (!device.empty())
            builder.AddTestDevice(device);
    }
    for (const auto& keyword : _apiInfor.KeyWords) {
        if (!keyword.empty())
            builder.AddKeyword(keyword);
    }
    // With None the request carries no rating entry at all, rather than one that says "None".
    if (_apiInfor.MaxAdContentRating != ::MaxAdContentRating::None) {
        builder.AddExtra("max_ad_content_rating",
                         std::string(MaxAdContentRatingName(_apiInfor.MaxAdContentRating)));
    }
    return builder.Build();
}

// --- banner ---

void MainAdsManager::RequestBanner() {
    // A load in progress is left alone; replacing the view here would throw away its result.
    if (_isBannerRequesting)
        return;
    Debug("BannerId:" + _apiInfor.BannerId);
    _isBannerRequesting = true;
    _isBannerLoaded = false;
    if (_bannerView)
        _bannerView->Destroy();
    _bannerView =
        std::make_unique<engine::BannerView>(APIExtention::CorrectString(_apiInfor.BannerId),
                                             engine::AdSize::Banner, engine::AdPosition::Bottom);
    // Each request makes a new view, so its handlers are attached again, and before LoadAd so that
    // no early event is missed.
    auto& events = _bannerView->Events();
    events.OnAdLoaded += _marshal.Wrap([this] { HandleBannerLoaded(); });
    events.OnAdFailedToLoad +=
        _marshal.Wrap<std::string>([this](const std::string& m) { HandleBannerFailed(m); });
    _bannerView->LoadAd(GetAdRequest());
}

void MainAdsManager::HandleBannerLoaded() {
    _isBannerRequesting = false;
    _isBannerLoaded = true;
    _countTryLoadBanner = 0;
    // The network shows a banner by itself when it loads.
    if (_facade.AdsRemoved() || !_facade.BannerWanted())
        _bannerView->Hide();
}

void MainAdsManager::HandleBannerFailed(const std::string& message) {
    _isBannerRequesting = false;
    _isBannerLoaded = false;
    Debug("banner failed: " + message);
    // The requesting flag is cleared above, otherwise RequestBanner would return at once and the
    // retry would do nothing.
    RetryLoad(_countTryLoadBanner, "Banner try load ", &MainAdsManager::RequestBanner);
}

void MainAdsManager::ShowBanner() {
    if (!_bannerView)
        return;
    // No Show is needed after this load: the banner appears by itself, and HandleBannerLoaded
    // hides it only when it is unwanted or ads are removed.
    if (!_isBannerLoaded) {
        RequestBanner();
        return;
    }
    _bannerView->Show();
}

void MainAdsManager::HideBanner() {
    if (_bannerView)
        _bannerView->Hide();
}

// --- interstitial ---

void MainAdsManager::RequestInterstitial() {
    if (_isInterstitialAdRequesting)
        return;
    Debug("FullId:" + _apiInfor.InterstitialId);
    _isInterstitialAdRequesting = true;
    if (_interstitialAd)
        _interstitialAd->Destroy();
    _interstitialAd = std::make_unique<engine::InterstitialAd>(
        APIExtention::CorrectString(_apiInfor.InterstitialId));
    auto& events = _interstitialAd->Events();
    events.OnAdLoaded += _marshal.Wrap([this] { HandleInterstitialLoaded(); });
    events.OnAdFailedToLoad +=
        _marshal.Wrap<std::string>([this](const std::string& m) { HandleInterstitialFailed(m); });
    events.OnAdClosed += _marshal.Wrap([this] { HandleInterstitialClosed(); });
    _interstitialAd->LoadAd(GetAdRequest());
}

void MainAdsManager::HandleInterstitialLoaded() {
    _isInterstitialAdRequesting = false;
    _countTryLoadInterstitial = 0;
}

void MainAdsManager::HandleInterstitialFailed(const std::string& message) {
    _isInterstitialAdRequesting = false;
    engine::log::Warn("interstitial failed: " + message);
    RetryLoad(_countTryLoadInterstitial, "Interstitial try load ",
              &MainAdsManager::RequestInterstitial);
}

void MainAdsManager::HandleInterstitialClosed() {
    // The closed ad is replaced straight away, so the next one can load while the game carries on.
    RequestInterstitial();
    CompleteMethodInterstitial();
}

void MainAdsManager::CompleteMethodInterstitial() {
    engine::Current().routines->WaitFrame(_facade.RoutineOwner(), [this] {
        // The field is emptied before the call, so a callback that shows another interstitial can
        // store its own completion without it being wiped afterwards.
        auto callback = std::move(_onInterstitialClosed);
        _onInterstitialClosed = nullptr;
        if (callback)
            callback();
    });
}

bool MainAdsManager::IsInterstitialAds() const {
    return _interstitialAd && _interstitialAd->IsLoaded();
}

bool MainAdsManager::CanShowFull() const {
    // With an interval of 30 and the last show at 100, this turns true at 130. InitMainAds at time
    // 5 stores -25, and 5 - (-25) = 30 passes immediately.
    return Now() - _lastTimeShowInterstitial >= static_cast<float>(_apiInfor.InterstitialInterval);
}

// When no ad can play, the callback runs inside this call, so the caller goes on without waiting.
// Only an ad that is really shown restarts the interval, counted from its start and not from its
// close.
void MainAdsManager::ShowInterstitial(std::function<void()> callback) {
    if (!_interstitialAd) {
        if (callback)
            callback();
        return;
    }
    if (!_interstitialAd->IsLoaded()) {
        if (callback)
            callback();
        RequestInterstitial();
        return;
    }
    if (!CanShowFull()) {
        if (callback)
            callback();
        return;
    }
    _onInterstitialClosed = std::move(callback);
    _lastTimeShowInterstitial = Now();
    _interstitialAd->Show();
}

// --- rewarded video ---

void MainAdsManager::RequestReward() {
    if (_isRewardRequesting || _isRewardShowing)
        return;
    // Clears the previous video's payout, so a video closed early reports false unless its own
    // reward event arrives first.
    _isRewarded = false;
    Debug("RewardID:" + _apiInfor.RewardId);
    _isRewardRequesting = true;
    // One shared object serves every load, so its handlers are attached once; attaching them per
    // request would run them several times for one event.
    if (!_isInited) {
        _isInited = true;
        rewardBasedVideo = engine::RewardBasedVideoAd::Instance();
        auto& events = rewardBasedVideo->Events();
        events.OnAdLoaded += _marshal.Wrap([this] { HandleRewardLoaded(); });
        events.OnAdFailedToLoad +=
            _marshal.Wrap<std::string>([this](const std::string& m) { HandleRewardFailed(m); });
        events.OnAdClosed += _marshal.Wrap([this] { HandleRewardClosed(); });
        events.OnAdRewarded += _marshal.Wrap<engine::AdReward>(
            [this](const engine::AdReward&) { _isRewarded = true; });
    }
    rewardBasedVideo->LoadAd(GetAdRequest(), APIExtention::CorrectString(_apiInfor.RewardId));
}

void MainAdsManager::HandleRewardLoaded() {
    _isRewardRequesting = false;
    _countTryLoadReward = 0;
    if (!_facade.BannerWanted() && _bannerView)
        _bannerView->Hide();
}

void MainAdsManager::HandleRewardFailed(const std::string& message) {
    _isRewardRequesting = false;
    engine::log::Warn("reward failed: " + message);
    RetryLoad(_countTryLoadReward, "reward try load ", &MainAdsManager::RequestReward);
}

void MainAdsManager::HandleRewardClosed() {
    // The payout is passed by value before RequestReward resets _isRewarded. The showing flag must
    // also drop first, or RequestReward would refuse to load.
    CompleteMethodRewardedVideo(_isRewarded);
    _isRewardShowing = false;
    RequestReward();
}

void MainAdsManager::CompleteMethodRewardedVideo(bool isRewarded) {
    engine::Current().routines->WaitFrame(_facade.RoutineOwner(), [this, isRewarded] {
        auto callback = std::move(_onRewardClosed);
        _onRewardClosed = nullptr;
        if (callback)
            callback(isRewarded);
    });
}

bool MainAdsManager::IsRewardLoaded() {
    // The object exists only after the first RequestReward, so until then this answers false
    // without starting a load.
    if (!rewardBasedVideo)
        return false;
    if (rewardBasedVideo->IsLoaded())
        return true;
    RequestReward();
    return false;
}

// The callback is kept only when a loaded video is about to play; otherwise it is dropped
// uncalled, so callers check IsRewardLoaded first.
void MainAdsManager::ShowReward(std::function<void(bool)> callback) {
    if (!rewardBasedVideo) {
        engine::log::Warn("rewardBasedVideo null");
        return;
    }
    if (!rewardBasedVideo->IsLoaded()) {
        RequestReward();
        return;
    }
    _isRewardShowing = true;
    _onRewardClosed = std::move(callback);
    rewardBasedVideo->Show();
}

// --- shared ---

void MainAdsManager::RetryLoad(int& counter, std::string_view label,
                               void (MainAdsManager::*request)()) {
    if (counter < _apiInfor.NumTryLoad) {
        // Counted before the request, so a failure reported during that call still moves towards
        // the limit. With NumTryLoad 3, three failures in a row each load again; the fourth resets
        // the counter and stops, leaving the next request a full set of retries.
        ++counter;
        Debug(std::string(label) + std::to_string(counter) + "/" +
              std::to_string(_apiInfor.NumTryLoad));
        (this->*request)();
        return;
    }
    counter = 0;
}

void MainAdsManager::Debug(std::string_view text) const {
    _facade.ApiDebug(text);
}

float MainAdsManager::Now() const {
    const engine::FrameClock* clock = engine::HasCurrent() ? engine::Current().clock : nullptr;
    // Without a clock the time stays at 0, so once an interstitial has been shown a positive
    // interval does not pass.
    return clock != nullptr ? static_cast<float>(clock->Time()) : 0.0f;
}
