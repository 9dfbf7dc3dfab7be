/*
 * Keeps the state of ad slots and video placements and turns changes into events run through
 * delivery_. A slot enters loading in Load, is settled by FinishLoad, goes on screen in Show if
 * full-screen, and is ended by CloseFullScreen; the subclass hooks decide when loading and closing
 * finish. Flags change in the calling thread before the matching event is raised, so event work
 * never writes them. Placements take a separate path from SetPlacementReady through Show to
 * FinishVideo.
 */
#include "engine/ads/ad_network_base.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

AdNetworkBase::AdNetworkBase(AdEventThread thread) : delivery_(thread) {}

AdNetworkBase::~AdNetworkBase() = default;

void AdNetworkBase::Initialize(std::string_view appId) {
    appIds_.emplace_back(appId);
}

void AdNetworkBase::Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
    // A visible banner may load again, since it stays on screen; a full-screen ad must first be
    // closed.
    if (slot->showing && slot->format != AdFormat::Banner) {
        log::Warn("ads: an ad on screen cannot load again; load ignored");
        return;
    }
    if (slot->loading) {
        log::Warn("ads: '" + slot->adUnitId + "' is already loading; load ignored");
        return;
    }
    Track(slot);
    // Set before the hook, because OnLoad may finish the load straight away and FinishLoad ignores
    // a slot that is not loading.
    slot->loading = true;
    slot->loaded = false;
    OnLoad(slot, request);
}

void AdNetworkBase::Show(const std::shared_ptr<AdSlot>& slot) {
    if (slot->format == AdFormat::Banner) {
        // FinishLoad already makes a loaded banner visible, so this matters only after Hide, which
        // leaves loaded set.
        if (slot->loaded && !slot->showing) {
            slot->showing = true;
            OnBannerVisibility(slot, true);
        }
        return;
    }
    if (!slot->loaded || slot->showing) {
        log::Warn("ads: '" + slot->adUnitId + "' is not loaded; show ignored");
        return;
    }
    slot->loaded = false;  // a full-screen ad is shown once per load
    slot->showing = true;
    const bool rewarded = slot->format == AdFormat::RewardedVideo;
    // Handed over before the hook runs, so even if OnShowFullScreen closes the ad at once,
    // OnAdClosed still follows OnAdOpening and OnAdStarted.
    Raise(slot, [rewarded](const AdEventHandlers& events) {
        events.OnAdOpening.Invoke();
        if (rewarded)
            events.OnAdStarted.Invoke();
    });
    OnShowFullScreen(slot);
}

void AdNetworkBase::Hide(const std::shared_ptr<AdSlot>& slot) {
    if (slot->format != AdFormat::Banner || !slot->showing)
        return;
    slot->showing = false;
    OnBannerVisibility(slot, false);
}

void AdNetworkBase::Destroy(const std::shared_ptr<AdSlot>& slot) {
    slot->destroyed = true;
    // Clearing this makes a load result that arrives later a no-op in FinishLoad.
    slot->loading = false;
    slot->loaded = false;
    OnSlotDestroyed(slot);
}

std::shared_ptr<AdSlot> AdNetworkBase::SharedRewardedVideo() {
    if (!sharedRewardedVideo_)
        sharedRewardedVideo_ = std::make_shared<AdSlot>(AdFormat::RewardedVideo, "");
    return sharedRewardedVideo_;
}

void AdNetworkBase::Initialize(std::string_view gameId, bool testMode) {
    if (gameId.empty()) {
        log::Error("ads: the video network needs a game id; not initialised");
        return;
    }
    // The first successful call wins: a second one with another game id changes nothing.
    if (videoInitialized_)
        return;
    videoInitialized_ = true;
    videoGameId_ = gameId;
    videoTestMode_ = testMode;
    OnVideoInitialize();
}

bool AdNetworkBase::IsReady(std::string_view placement) const {
    return videoInitialized_ && readyPlacements_.find(placement) != readyPlacements_.end();
}

void AdNetworkBase::Show(std::string_view placement, std::function<void(ShowResult)> onResult) {
    // Only one placement can be on screen. With A showing, a Show of ready B reports Failed
    // through its own handler, and B stays ready for a later try.
    if (!IsReady(placement) || !videoShowing_.empty()) {
        log::Warn("ads: video placement '" + std::string(placement) + "' is not ready");
        RaiseVideoResult(std::move(onResult), ShowResult::Failed);
        return;
    }
    videoShowing_ = placement;
    videoResult_ = std::move(onResult);
    // Each readiness pays for one showing; the placement needs SetPlacementReady again before the
    // next.
    readyPlacements_.erase(videoShowing_);
    OnShowVideo(videoShowing_);
}

void AdNetworkBase::FinishLoad(const std::shared_ptr<AdSlot>& slot, bool success,
                               const std::string& message) {
    // A duplicate result is dropped here too, because the first one clears loading.
    if (slot->destroyed || !slot->loading)
        return;
    slot->loading = false;
    slot->loaded = success;
    if (!success) {
        Raise(slot, [message](const AdEventHandlers& events) {
            events.OnAdFailedToLoad.Invoke(message);
        });
        return;
    }
    if (slot->format == AdFormat::Banner) {
        slot->showing = true;
        OnBannerVisibility(slot, true);
    }
    Raise(slot, [](const AdEventHandlers& events) { events.OnAdLoaded.Invoke(); });
}

void AdNetworkBase::PayReward(const std::shared_ptr<AdSlot>& slot, const AdReward& reward) {
    // The reward must be paid before CloseFullScreen, which clears showing; after that it would be
    // ignored.
    if (!slot->showing || slot->format != AdFormat::RewardedVideo)
        return;
    Raise(slot, [reward](const AdEventHandlers& events) { events.OnAdRewarded.Invoke(reward); });
}

void AdNetworkBase::CloseFullScreen(const std::shared_ptr<AdSlot>& slot) {
    if (!slot->showing || slot->format == AdFormat::Banner)
        return;
    slot->showing = false;
    Raise(slot, [](const AdEventHandlers& events) { events.OnAdClosed.Invoke(); });
}

void AdNetworkBase::LeaveApplication(const std::shared_ptr<AdSlot>& slot) {
    Raise(slot, [](const AdEventHandlers& events) { events.OnAdLeavingApplication.Invoke(); });
}

void AdNetworkBase::SetPlacementReady(const std::string& placement, bool ready) {
    if (ready)
        readyPlacements_.insert(placement);
    else
        readyPlacements_.erase(placement);
}

void AdNetworkBase::FinishVideo(ShowResult result) {
    if (videoShowing_.empty())
        return;
    videoShowing_.clear();
    RaiseVideoResult(std::move(videoResult_), result);
    videoResult_ = nullptr;
}

std::vector<std::shared_ptr<AdSlot>> AdNetworkBase::LiveSlots() const {
    std::vector<std::shared_ptr<AdSlot>> live;
    for (const auto& weak : slots_) {
        // Locking yields an owning pointer, so a listed slot cannot expire while the caller uses
        // the result.
        if (auto slot = weak.lock(); slot && !slot->destroyed)
            live.push_back(std::move(slot));
    }
    return live;
}

void AdNetworkBase::Raise(const std::shared_ptr<AdSlot>& slot,
                          std::function<void(const AdEventHandlers&)> fire) {
    if (slot->destroyed)
        return;
    // The slot is kept alive by the work; only its handler lists are read off the frame thread.
    delivery_.Run([slot, fire = std::move(fire)] { fire(slot->events); });
}

void AdNetworkBase::RaiseVideoResult(std::function<void(ShowResult)> onResult, ShowResult result) {
    if (!onResult)
        return;
    delivery_.Run([onResult = std::move(onResult), result] { onResult(result); });
}

void AdNetworkBase::Track(const std::shared_ptr<AdSlot>& slot) {
    // Slots are held weakly, so ones their owners released are pruned on each load. Loading A, B,
    // then A again leaves A, B: a reload keeps its first position.
    std::erase_if(slots_, [](const std::weak_ptr<AdSlot>& weak) { return weak.expired(); });
    const bool known = std::any_of(slots_.begin(), slots_.end(),
                                   [&](const auto& weak) { return weak.lock() == slot; });
    if (!known)
        slots_.push_back(slot);
}

}  // namespace engine
