#include "game/ads/BackupVideoAdsManager.h"

#include "engine/ads/video_ad_network.h"
#include "engine/base/log.h"
#include "game/core/api_extention.h"

void BackupVideoAdsManager::Init(std::string_view id) {
    engine::VideoAdNetwork::Initialize(APIExtention::CorrectString(id), false);
}

bool BackupVideoAdsManager::IsVideoAvailable() const {
    return engine::VideoAdNetwork::IsReady();
}

bool BackupVideoAdsManager::IsRewardedAdReady() {
    return engine::VideoAdNetwork::IsReady(kPlacement);
}

void BackupVideoAdsManager::ShowRewardedAd(std::function<void(bool)> callback) {
    if (!IsRewardedAdReady()) {
        engine::log::Warn("Video is unavaiable!");
        // The caller was told a video is ready (the default placement is); it still gets its
        // answer, on the next frame, so a continue offer never hangs.
        if (callback)
            _marshal.Later([callback] { callback(false); });
        return;
    }
    _onFinish = std::move(callback);
    engine::VideoAdNetwork::Show(
        kPlacement, {_marshal.Wrap<engine::ShowResult>(
                        [this](engine::ShowResult result) { HandleShowResult(result); })});
}

void BackupVideoAdsManager::HandleShowResult(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished:
            engine::log::Info("The ad was successfully shown.");
            Finish(true);
            return;
        case engine::ShowResult::Skipped:
            engine::log::Info("The ad was skipped before reaching the end.");
            Finish(false);
            return;
        case engine::ShowResult::Failed:
            engine::log::Error("The ad failed to be shown.");
            // The caller waits for an answer: a video that could not play paid nothing.
            Finish(false);
            return;
    }
}

void BackupVideoAdsManager::Finish(bool success) {
    auto onFinish = std::move(_onFinish);
    _onFinish = nullptr;
    if (onFinish)
        onFinish(success);
}
