/*
 * Holds one platform's ad settings and offers them by key to a visitor, which receives a reference
 * to each field and may overwrite it. The rating alone travels as text and is turned back into the
 * enum afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "game/ads/MaxAdContentRating.h"

// The advertising configuration of one platform, read from the packaged table "AdSettings".
// The content rating is written by name ("None", "G", "PG", "T", "MA").
struct ApiInfor {
    bool IsUseBanner = false;
    bool IsUseInterstitial = false;
    bool IsUseReward = false;
    std::string AppId;
    std::string BannerId;
    std::string InterstitialId;
    std::string RewardId;
    std::string BackupVideoId;
    int InterstitialInterval = 120;
    // Retries allowed after a failed load; at 0 a failure is not followed by a new request.
    int NumTryLoad = 0;
    std::vector<std::string> TestDevices;
    std::vector<std::string> KeyWords;
    ::MaxAdContentRating MaxAdContentRating = ::MaxAdContentRating::None;

    template <class V>
    void Visit(V& v) {
        v("IsUseBanner", IsUseBanner);
        v("IsUseInterstitial", IsUseInterstitial);
        v("IsUseReward", IsUseReward);
        v("AppId", AppId);
        v("BannerId", BannerId);
        v("InterstitialId", InterstitialId);
        v("RewardId", RewardId);
        v("BackupVideoId", BackupVideoId);
        v("InterstitialInterval", InterstitialInterval);
        v("NumTryLoad", NumTryLoad);
        v("TestDevices", TestDevices);
        v("KeyWords", KeyWords);
        // Starts from the current rating's name, so a visitor that writes nothing leaves it
        // unchanged. Names must match exactly: "PG" parses, while "pg" logs the error and becomes
        // None.
        std::string rating(MaxAdContentRatingName(MaxAdContentRating));
        v("MaxAdContentRating", rating);
        if (auto parsed = ParseMaxAdContentRating(rating)) {
            MaxAdContentRating = *parsed;
        } else {
            engine::log::Error("ApiInfor: unknown MaxAdContentRating \"" + rating +
                               "\"; no rating cap is sent");
            MaxAdContentRating = ::MaxAdContentRating::None;
        }
    }
};
