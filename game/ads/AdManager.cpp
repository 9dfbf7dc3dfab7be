/*
 * Routes the game's ad calls to a main client and, for rewarded video only, to a backup client.
 * Settings have to be in place before Start, which picks the record and lets InitAds create the
 * clients; until then both pointers are null and the show calls cope without them. The remove-ads
 * choice is read from the settings store at each query, not cached.
 */
#include "game/ads/AdManager.h"

#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdSettings.h"
#include "game/ads/BackupVideoAdsManager.h"
#include "game/ads/MainAdsManager.h"
#include "game/core/current_store.h"

namespace {
constexpr const char* kRemoveAdsKey = "IsRemoveAds";
constexpr const char* kStoreOwner = "AdManager (\"IsRemoveAds\")";
}  // namespace

// Defined here because the unique_ptr members need the complete client types, which the header
// only declares.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

bool AdManager::IsRemoveAds() {
    const engine::SettingsStore* store = CurrentStoreOrLog(kStoreOwner);
    // Without a store, or with a value other than 1, ads count as not removed.
    return store != nullptr && store->GetInt(kRemoveAdsKey, 0) == 1;
}

void AdManager::SetIsRemoveAds(bool value) {
    if (engine::SettingsStore* store = CurrentStoreOrLog(kStoreOwner))
        store->SetInt(kRemoveAdsKey, value ? 1 : 0);
}

bool AdManager::IsEditor() {
    if (!engine::HasCurrent() || engine::Current().device == nullptr)
        return false;
    const std::string platform = engine::Current().device->PlatformName();
    return platform == "Windows" || platform == "macOS";
}

void AdManager::Configure(const AdSettings& settings) {
    IsEnableDebug = settings.IsEnableDebug;
    AndroidApiInfor = settings.AndroidApiInfor;
    IosApiInfor = settings.IosApiInfor;
}

void AdManager::Awake() {
    AdManager* registered = instanceIsNull ? nullptr : s_Instance;
    // The duplicate leaves before AppyInstance, so the registered facade stays the instance.
    if (registered != nullptr && registered != this) {
        engine::log::Warn("AdManager: a second facade removes itself");
        Owner().GetScene().Destroy(Owner());
        return;
    }
    AppyInstance();
}

void AdManager::Init() {
    Configure(LoadAdSettings());
}

void AdManager::Start() {
    ApiInfor = AndroidApiInfor;
    InitAds();
}

void AdManager::InitAds() {
    MainAds = std::make_unique<MainAdsManager>(*this);
    MainAds->InitMainAds(ApiInfor);
    if (!ApiInfor.BackupVideoId.empty()) {
        BackupVideo = std::make_unique<BackupVideoAdsManager>();
        BackupVideo->Init(ApiInfor.BackupVideoId);
    }
}

void AdManager::ShowBanner() {
    // Recorded even without a client, so a banner that finishes loading later follows the latest
    // wish.
    IsBannerShowing = true;
    if (MainAds)
        MainAds->ShowBanner();
}

void AdManager::HideBanner() {
    IsBannerShowing = false;
    if (MainAds)
        MainAds->HideBanner();
}

void AdManager::ShowFull(std::function<void()> callback) {
    // With no ad to wait for, the callback runs before this returns.
    if (IsRemoveAds() || IsEditor() || !MainAds) {
        if (callback)
            callback();
        return;
    }
    MainAds->ShowInterstitial(std::move(callback));
}

bool AdManager::IsRewardLoaded() {
    if (!IsEditor()) {
        if (!MainAds)
            return false;
        if (MainAds->IsRewardLoaded())
            return true;
    }
    return BackupVideo && BackupVideo->IsVideoAvailable();
}

void AdManager::ShowReward(std::function<void(bool)> callback) {
    if (!IsEditor()) {
        if (!MainAds)
            return;
        // Same order of networks as IsRewardLoaded, so a yes there leads to the same client here.
        if (MainAds->IsRewardLoaded()) {
            MainAds->ShowReward(std::move(callback));
            return;
        }
    }
    if (BackupVideo && BackupVideo->IsVideoAvailable())
        BackupVideo->ShowRewardedAd(std::move(callback));
}

void AdManager::ApiDebug(std::string_view text) const {
    if (IsEnableDebug)
        engine::log::Info(text);
}
