/*
 * Runs ad loads and shows on a clock of game time. Requests queue actions through After(), and the
 * clock object in the scene calls Advance(), which runs those that are due and reports their
 * outcome through the base class. Shows open a TestAdScreen whose callbacks report the reward, the
 * close or the video's result. Scene objects are remembered by id and looked up at each use, since
 * they can disappear in between.
 */
#include "engine/ads/simulated_ad_network.h"

#include <algorithm>

#include "engine/ads/test_ad_screen.h"
#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Steps the network's clock with frame time.
class AdNetworkClock : public Copyable<AdNetworkClock, Behaviour> {
  public:
    std::function<void(float)> advance;
    void Update(float deltaTime) override {
        if (advance)
            advance(deltaTime);
    }
};

}  // namespace

// The order of initialisation matters: the base reads eventsOnWorkerThread before the settings are
// moved from, and random_ is seeded from settings_, which is declared before it.
SimulatedAdNetwork::SimulatedAdNetwork(Scene& scene, SimulatedAdSettings settings,
                                       const Device* device)
    : AdNetworkBase(settings.eventsOnWorkerThread ? AdEventThread::WorkerThread
                                                  : AdEventThread::FrameThread),
      scene_(scene),
      settings_(Sanitized(std::move(settings))),
      device_(device),
      random_(static_cast<uint64_t>(settings_.seed)) {
    // Sanitized() has made sure that the list holds at least one placement.
    SetDefaultPlacement(settings_.videoPlacements.front());
    SceneObject& clock = scene_.CreateObject("SimulatedAdNetwork");
    clock.AddComponent<AdNetworkClock>().advance = [this](float dt) { Advance(dt); };
    clockObject_ = clock.Id();
}

// The clock's and the screen's callbacks capture this network, so their objects must not stay
// behind in the scene.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    DestroyObject(clockObject_);
    DestroyObject(screenObject_);
    for (const auto& [slot, id] : banners_)
        DestroyObject(id);
}

TestAdScreen* SimulatedAdNetwork::Screen() const {
    SceneObject* object = scene_.FindById(screenObject_);
    return object != nullptr ? object->GetComponent<TestAdScreen>() : nullptr;
}

// Only actions scheduled before this step run in it: one that schedules another (a placement
// that never fills retries, however short the latency) waits for the next frame, so a step
// always ends.
void SimulatedAdNetwork::Advance(float deltaTime) {
    time_ += deltaTime;
    // Actions queued while this step runs get this number or a higher one, which is how the scan
    // below passes over them.
    const uint64_t scheduledBefore = nextOrder_;
    while (true) {
        // Finds the earliest due action, with ties going to the one queued first. The scan starts
        // again after every action because an action may add to pending_ and invalidate the
        // iterators.
        auto due = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->order < scheduledBefore && (due == pending_.end() || it->due < due->due ||
                                                (it->due == due->due && it->order < due->order)))
                due = it;
        }
        // The small tolerance lets an action run in this frame when rounding in the summed frame
        // times leaves the clock just short of its due time.
        if (due == pending_.end() || due->due > time_ + 1e-6)
            return;
        // Taken out of the list before it runs: an action that schedules another may make the
        // vector reallocate, which would move the function while it executes.
        auto action = std::move(due->action);
        pending_.erase(due);
        action();  // may schedule more
    }
}

void SimulatedAdNetwork::OnLoad(const std::shared_ptr<AdSlot>& slot, const AdRequest&) {
    // The outcome is settled when the load is requested, so a connection lost or regained during
    // the latency does not change it. LoadPlacement() decides at the end of the latency instead.
    const bool offline = Offline();
    const bool fills = !offline && DrawFill(settings_.fillRate);
    const std::string message = offline ? "Network Error" : fills ? "" : FailureMessage();
    // The weak reference keeps a waiting load from prolonging the slot's life; if the slot has
    // gone by then, the result is dropped.
    After(settings_.loadLatencySeconds, [this, weak = std::weak_ptr<AdSlot>(slot), fills, message] {
        if (auto target = weak.lock())
            FinishLoad(target, fills, message);
    });
}

void SimulatedAdNetwork::OnShowFullScreen(const std::shared_ptr<AdSlot>& slot) {
    const bool rewarded = slot->format == AdFormat::RewardedVideo;
    TestAdScreen& screen =
        rewarded ? OpenScreen(settings_.rewardedSeconds, "Reward in ", "Reward earned")
                 : OpenScreen(settings_.interstitialSeconds, "Ad ends in ", "You may close the ad");
    std::weak_ptr<AdSlot> weak = slot;
    // The reward is paid when the countdown ends, while the ad is still open. Closing earlier
    // therefore pays nothing, and the close handler below can ignore its argument.
    if (rewarded) {
        screen.onCountdownDone = [this, weak] {
            if (auto target = weak.lock())
                PayReward(target, {settings_.rewardType, settings_.rewardAmount});
        };
    }
    screen.onClose = [this, weak](bool) {
        if (auto target = weak.lock())
            CloseFullScreen(target);
    };
}

void SimulatedAdNetwork::OnBannerVisibility(const std::shared_ptr<AdSlot>& slot, bool visible) {
    SceneObject* banner = nullptr;
    if (auto it = banners_.find(slot.get()); it != banners_.end())
        banner = scene_.FindById(it->second);
    if (banner == nullptr) {
        // Hiding a banner that was never drawn must not create one.
        if (!visible)
            return;
        banner = &BuildTestBanner(scene_, CanvasSize());
        // Keyed by the slot's address, so OnSlotDestroyed() has to remove the entry; otherwise a
        // later slot at the same address would pick up the old strip.
        banners_[slot.get()] = banner->Id();
    }
    banner->SetActive(visible);
    if (visible)
        banner->SetAsLastSibling();
}

void SimulatedAdNetwork::OnSlotDestroyed(const std::shared_ptr<AdSlot>& slot) {
    if (auto it = banners_.find(slot.get()); it != banners_.end()) {
        DestroyObject(it->second);
        banners_.erase(it);
    }
}

void SimulatedAdNetwork::OnVideoInitialize() {
    for (const auto& placement : settings_.videoPlacements)
        LoadPlacement(placement);
}

void SimulatedAdNetwork::OnShowVideo(const std::string& placement) {
    TestAdScreen& screen = OpenScreen(settings_.rewardedSeconds, "Reward in ", "Reward earned");
    // The result is reported only on closing, unlike the main network's reward. The placement then
    // starts loading again for the next show.
    screen.onClose = [this, placement](bool countdownDone) {
        FinishVideo(countdownDone ? ShowResult::Finished : ShowResult::Skipped);
        LoadPlacement(placement);
    };
}

void SimulatedAdNetwork::After(float seconds, std::function<void()> action) {
    // With the clock at 2.5, a delay of 1 second is due at 3.5. The order number keeps actions
    // with equal due times in the order they were queued.
    pending_.push_back({time_ + seconds, nextOrder_++, std::move(action)});
}

bool SimulatedAdNetwork::DrawFill(double rate) {
    // Rates of 1 and 0 are decided without drawing a random number. In between, a rate of 0.25
    // fills when the value drawn is below 0.25.
    if (rate >= 1.0)
        return true;
    return rate > 0.0 && random_.Value() < rate;
}

std::string SimulatedAdNetwork::FailureMessage() {
    if (settings_.failureMessages.empty())
        return "No fill";
    const int count = static_cast<int>(settings_.failureMessages.size());
    return settings_.failureMessages[static_cast<size_t>(random_.Range(0, count))];
}

bool SimulatedAdNetwork::Offline() const {
    // Without a device the network counts as reachable.
    return device_ != nullptr && device_->Reachability() == NetworkReachability::NotReachable;
}

// A placement keeps loading until it fills, as the second network does by itself.
void SimulatedAdNetwork::LoadPlacement(const std::string& placement) {
    // Each retry goes back through the queue rather than recursing, and checks the connection
    // afresh. With a fill rate of 0 it goes on retrying, once per latency.
    After(settings_.loadLatencySeconds, [this, placement] {
        if (!Offline() && DrawFill(settings_.videoFillRate))
            SetPlacementReady(placement, true);
        else
            LoadPlacement(placement);
    });
}

TestAdScreen& SimulatedAdNetwork::OpenScreen(float seconds, std::string prefix,
                                             std::string doneText) {
    // One screen is open at a time. The earlier one is removed without Close(), so its onClose
    // handler does not run.
    DestroyObject(screenObject_);
    TestAdScreen& screen =
        TestAdScreen::Open(scene_, CanvasSize(), seconds, std::move(prefix), std::move(doneText));
    screenObject_ = screen.Owner().Id();
    return screen;
}

Vec2 SimulatedAdNetwork::CanvasSize() const {
    if (HasCurrent() && Current().input != nullptr)
        return Current().input->Screen().canvasSize;
    return ScreenGeometry{}.canvasSize;
}

void SimulatedAdNetwork::DestroyObject(uint64_t id) {
    if (SceneObject* object = scene_.FindById(id))
        scene_.Destroy(*object);
}

}  // namespace engine
