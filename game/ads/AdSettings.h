#pragma once

#include <string>

#include "game/ads/ApiInfor.h"

// The settings of the legacy ad controller (adControl).
struct LegacyAdSettings {
    std::string appId;
    std::string rewardId;
    std::string bannerId;
    std::string interstitialId;
    std::string backupVideoAdsId;
    bool isTest = false;
    std::string deviceId;
    // The store page rateCheck opens.
    std::string rateUrl;
    bool customCursorOn = false;
    // Resource path of the custom cursor picture; empty for none.
    std::string cursorSprite;

    template <class V>
    void Visit(V& v) {
        v("appId", appId);
        v("rewardId", rewardId);
        v("bannerId", bannerId);
        v("interstitialId", interstitialId);
        v("backupVideoAdsId", backupVideoAdsId);
        v("isTest", isTest);
        v("deviceId", deviceId);
        v("rateUrl", rateUrl);
        v("customCursorOn", customCursorOn);
        v("cursorSprite", cursorSprite);
    }
};

// The packaged table "AdSettings": the ads facade's configuration per platform and the legacy
// controller's settings. Ad identifiers live here and nowhere in code.
struct AdSettings {
    bool IsEnableDebug = false;
    ApiInfor AndroidApiInfor;
    ApiInfor IosApiInfor;
    LegacyAdSettings adControl;

    template <class V>
    void Visit(V& v) {
        v("IsEnableDebug", IsEnableDebug);
        v("AndroidApiInfor", AndroidApiInfor);
        v("IosApiInfor", IosApiInfor);
        v("adControl", adControl);
    }
};

// The table, or empty settings (no network used) with a logged error when it is missing or
// broken.
AdSettings LoadAdSettings();
