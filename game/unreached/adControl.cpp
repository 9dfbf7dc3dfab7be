/*
 * Runs rewarded, banner and interstitial ads on a main network, with a second video network as the
 * fallback. Awake claims the single adControlS slot and creates marshal_, which wraps the ad
 * callbacks, so it has to run before Start, which initialises the network and requests the first
 * ads. Show methods use what was loaded earlier and ask for a replacement when it is missing or
 * used up. The "noAds" value in the settings store turns off banners and interstitials but not
 * rewarded videos.
 */
#include "game/unreached/adControl.h"

#include "engine/ads/video_ad_network.h"
#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdSettings.h"
#include "game/core/current_store.h"
#include "game/unreached/SoftwareCursor.h"

namespace {
constexpr const char* kBackupPlacement = "rewardedVideo";
constexpr int kRequestsBeforeShow = 6;

void Log(std::string_view text) {
    engine::log::Info(text);
}
}  // namespace

// Written out because the unique_ptr members rule out a default copy. Only configuration is
// copied; the ads, the counter and marshal_ keep their initial values until the copy's own Awake
// and Start. A new configuration field has to be added to this list by hand.
adControl::adControl(const adControl& other)
    : engine::Copyable<adControl, engine::Behaviour>(other),
      dataReset(other.dataReset),
      appId(other.appId),
      rewardId(other.rewardId),
      bannerId(other.bannerId),
      interstitialId(other.interstitialId),
      isTest(other.isTest),
      deviceId(other.deviceId),
      backupVideoAdsId(other.backupVideoAdsId),
      cursorTexture(other.cursorTexture),
      customCursorOn(other.customCursorOn),
      rateUrl(other.rateUrl) {}

// Call it before Start, which hands appId to the network and makes the first requests with these
// ids.
void adControl::ApplySettings(const LegacyAdSettings& settings) {
    appId = settings.appId;
    rewardId = settings.rewardId;
    bannerId = settings.bannerId;
    interstitialId = settings.interstitialId;
    backupVideoAdsId = settings.backupVideoAdsId;
    isTest = settings.isTest;
    deviceId = settings.deviceId;
    rateUrl = settings.rateUrl;
    customCursorOn = settings.customCursorOn;
    // An empty sprite name keeps the present cursorTexture, while a name that fails to load
    // replaces it with null and logs an error.
    if (!settings.cursorSprite.empty() && engine::HasCurrent() &&
        engine::Current().assets != nullptr) {
        cursorTexture = engine::Current().assets->LoadSprite(settings.cursorSprite);
        if (!cursorTexture)
            engine::log::Error("adControl: no cursor picture " + settings.cursorSprite);
    }
}

void adControl::Awake() {
    // The first controller keeps the slot; a later one destroys its own object and returns before
    // it creates marshal_ or touches the store.
    if (adControlS != nullptr && adControlS != this) {
        Owner().GetScene().Destroy(Owner());
        return;
    }
    adControlS = this;
    marshal_ = std::make_unique<FrameLoopMarshal>();
    engine::SettingsStore* store = CurrentStoreOrLog("adControl");
    if (store == nullptr)
        return;
    // This clears the whole settings store, not just the ad keys, each time the controller awakes
    // with dataReset on. The key test below then finds nothing and writes the defaults again.
    if (dataReset)
        store->DeleteAll();
    if (!store->HasKey(kNoAdsKey))
        dataSave();
}

void adControl::OnDestroy() {
    // A destroyed duplicate must not clear the slot, which belongs to the controller still alive.
    if (adControlS == this)
        adControlS = nullptr;
}

void adControl::Start() {
    // A duplicate has no marshal_, so going on would dereference null in AttachRewardHandlers.
    if (adControlS != this)
        return;
    if (customCursorOn)
        SoftwareCursor::Set(Owner().GetScene(), cursorTexture, {0, 0});
    engine::MainAdNetwork::Initialize(appId);
    ad = engine::RewardBasedVideoAd::Instance();
    // The handlers go on before the first load so that its outcome is not missed; ad has to be set
    // by then.
    AttachRewardHandlers();
    LoadReward();
    // Rewarded videos are loaded above even when ads are switched off. Only the banner, the
    // interstitial and the backup network depend on the switch.
    if (!NoAds()) {
        RequestBanner();
        RequestInterstitial();
        initBackupVideoAds();
    }
}

void adControl::Update(float) {
    if (!engine::HasCurrent() || engine::Current().input == nullptr)
        return;
    engine::Input& input = *engine::Current().input;
    // The C key toggles the same visibility flag that SoftwareCursor reads to decide whether to
    // draw its picture.
    if (input.KeyWentDown("c"))
        input.SetCursorVisible(!input.CursorVisible());
}

// Resets both keys to 0, which also turns ads back on if they were switched off.
void adControl::dataSave() {
    engine::SettingsStore* store = CurrentStoreOrLog("adControl");
    if (store == nullptr)
        return;
    store->Batch([](engine::SettingsStore& s) {
        s.SetInt(kNoAdsKey, 0);
        s.SetInt(kAdCountKey, 0);
    });
}

bool adControl::NoAds() const {
    // A missing store counts as ads being on, the same as a missing key.
    const engine::SettingsStore* store = CurrentStoreOrLog("adControl");
    return store != nullptr && store->GetInt(kNoAdsKey, 0) != 0;
}

// --- rewarded video ---

void adControl::AttachRewardHandlers() {
    auto& events = ad->Events();
    const auto logOnly = [this](const char* name) { return marshal_->Wrap([name] { Log(name); }); };
    events.OnAdLoaded += logOnly("OnAdLoaded");
    events.OnAdFailedToLoad +=
        marshal_->Wrap<std::string>([](const std::string&) { Log("OnAdFailedToLoad"); });
    events.OnAdOpening += logOnly("OnAdOpening");
    events.OnAdStarted += logOnly("OnAdStarted");
    events.OnAdRewarded +=
        marshal_->Wrap<engine::AdReward>([](const engine::AdReward&) { Log("OnAdRewarded"); });
    // Closing a rewarded video requests the next one, so ViewRewardVideo does not need to reload
    // after a successful Show.
    events.OnAdClosed += marshal_->Wrap([this] {
        Log("OnAdClosed");
        LoadReward();
    });
    events.OnAdLeavingApplication += logOnly("OnAdLeavingApplication");
}

void adControl::LoadReward() {
    if (!ad)
        return;
    engine::AdRequest request;
    if (isTest) {
        if (!deviceId.empty())
            request = engine::AdRequest::Builder()
                          .AddTestDevice("SIMULATOR")
                          .AddTestDevice(deviceId)
                          .Build();
        else
            Log("");
    }
    ad->LoadAd(request, rewardId);
}

// When nothing is loaded, the reload serves a later request and the backup network is tried for
// this one.
void adControl::ViewRewardVideo() {
    if (ad && ad->IsLoaded()) {
        Log("View Ad");
        ad->Show();
        return;
    }
    Log("Ad is Not Loaded");
    LoadReward();
    ShowBackupRewarded();
}

void adControl::ShowBackupRewarded() {
    if (engine::VideoAdNetwork::IsReady()) {
        engine::VideoAdNetwork::Show(kBackupPlacement,
                                     {marshal_->Wrap<engine::ShowResult>(
                                         [this](engine::ShowResult r) { HandleShowResult(r); })});
        return;
    }
    // With ads switched off Start skipped this step, so it may be the network's first
    // initialisation. Nothing is shown by this call; a later one can succeed once the network is
    // ready.
    initBackupVideoAds();
    Log("AD FAIL");
}

void adControl::HandleShowResult(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Failed:
            engine::log::Error("The ad failed to be shown.");
            return;
        case engine::ShowResult::Skipped:
            Log("The ad was skipped before reaching the end.");
            return;
        case engine::ShowResult::Finished:
            Log("The ad was successfully shown.");
            return;
    }
}

// --- banner ---

void adControl::RequestBanner() {
    // Assigning the new view destroys the previous one. The handlers are attached before LoadAd,
    // so the result of the load reaches them.
    banner = std::make_unique<engine::BannerView>(bannerId, engine::AdSize::Banner,
                                                  engine::AdPosition::Bottom);
    auto& events = banner->Events();
    events.OnAdLoaded += marshal_->Wrap([] { Log("HandleAdLoaded event received_banner"); });
    events.OnAdFailedToLoad += marshal_->Wrap<std::string>([](const std::string& message) {
        Log("HandleFailedToReceiveAd_banner event received with message: " + message);
    });
    events.OnAdOpening += marshal_->Wrap([] { Log("HandleAdOpened event received_banner"); });
    events.OnAdClosed += marshal_->Wrap([] { Log("HandleAdClosed event received_banner"); });
    events.OnAdLeavingApplication +=
        marshal_->Wrap([] { Log("HandleAdLeavingApplication event received_banner"); });
    banner->LoadAd({});
    Log("banner");
}

void adControl::ShowBanner() {
    // The switch is checked again because it can change after the banner was created. HideBanner
    // does not check it, so an existing banner can still be hidden then.
    if (!NoAds() && banner)
        banner->Show();
}

void adControl::HideBanner() {
    if (banner)
        banner->Hide();
}

// --- interstitial ---

void adControl::RequestInterstitial() {
    // Each request builds a new ad object with its own handlers, and the previous object is
    // destroyed by the assignment.
    interstitial = std::make_unique<engine::InterstitialAd>(interstitialId);
    auto& events = interstitial->Events();
    events.OnAdLoaded += marshal_->Wrap([] { Log("HandleAdLoaded event received_interstitial"); });
    events.OnAdFailedToLoad += marshal_->Wrap<std::string>(
        [](const std::string& message) { Log("interstitial Failed : " + message); });
    events.OnAdOpening += marshal_->Wrap([] { Log("HandleAdOpened event received"); });
    // Closing the ad requests the next one.
    events.OnAdClosed += marshal_->Wrap([this] {
        Log("HandleAdClosed event received");
        RequestInterstitial();
    });
    events.OnAdLeavingApplication +=
        marshal_->Wrap([] { Log("HandleAdLeavingApplication event received"); });
    interstitial->LoadAd({});
}

void adControl::ShowInterstitial() {
    Log("전면광고 입력");
    // Requests made while ads are off are not counted.
    if (NoAds())
        return;
    // From 0, six calls raise the counter to 6 and return; the seventh finds 6 < 6 false and goes
    // on to show an ad.
    if (adCount < kRequestsBeforeShow) {
        ++adCount;
        return;
    }
    // The counter restarts even when nothing turns out to be loaded, so another six requests pass
    // before the next attempt.
    adCount = 0;
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        RequestInterstitial();
    } else {
        Log("NOT Loaded Interstitial");
        RequestInterstitial();
        ShowBackupAd();
    }
    Log("ShowInterstitial");
}

// Does nothing when the backup network is not ready; unlike ShowBackupRewarded it does not
// initialise it again.
void adControl::ShowBackupAd() {
    if (engine::VideoAdNetwork::IsReady()) {
        engine::VideoAdNetwork::Show(engine::VideoAdNetwork::DefaultPlacement());
    }
}

void adControl::initBackupVideoAds() {
    engine::VideoAdNetwork::Initialize(backupVideoAdsId, false);
}

// --- conveniences ---

void adControl::rateCheck() {
    if (!engine::HasCurrent() || engine::Current().device == nullptr) {
        engine::log::Error("adControl.rateCheck: no device to open the store page");
        return;
    }
    // A refused link is only logged, and the caller is not told.
    if (!engine::Current().device->OpenUrl(rateUrl))
        engine::log::Warn("adControl.rateCheck: could not open " + rateUrl);
}

// Looks up the controller on the scene object named "serviceManager" instead of using this one, so
// a call on another instance still uses that object's counter and ads. A missing object or
// component makes it a silent no-op.
void adControl::example() {
    engine::SceneObject* service = Owner().GetScene().Find("serviceManager");
    if (auto* controller = service != nullptr ? service->GetComponent<adControl>() : nullptr)
        controller->ShowInterstitial();
}

void adControl::showRewardVideo() {
    engine::SceneObject* service = Owner().GetScene().Find("serviceManager");
    if (auto* controller = service != nullptr ? service->GetComponent<adControl>() : nullptr)
        controller->ViewRewardVideo();
}

// Kept for the interface buttons wired to it; there is no leaderboard.
void adControl::showLeaderboard() {}

void adControl::saveScore() {
    Log("세이브 스코어");
}
