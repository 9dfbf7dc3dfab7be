/*
 * Records what the ad base class asks of a network and lets a test decide when each request ends.
 * The On hooks only append to lists, while the test-side calls look up a live slot by format and
 * by its loading or showing flag, then pass it to the base class method that carries out the step.
 * Questions about the present are answered from the base's live slots, and counts from the
 * recorded history, which is not trimmed here.
 */
#include "tests/support/scripted_ad_network.h"

#include <algorithm>

namespace engine {

ScriptedAdNetwork::ScriptedAdNetwork(AdEventThread thread) : AdNetworkBase(thread) {}

int ScriptedAdNetwork::LoadCount(AdFormat format) const {
    return static_cast<int>(std::count_if(loads_.begin(), loads_.end(),
                                          [format](const auto& r) { return r.format == format; }));
}

bool ScriptedAdNetwork::IsLoading(AdFormat format) const {
    return Newest(format, &AdSlot::loading) != nullptr;
}

int ScriptedAdNetwork::ShowCount(AdFormat format) const {
    return static_cast<int>(std::count(shows_.begin(), shows_.end(), format));
}

bool ScriptedAdNetwork::IsOnScreen(AdFormat format) const {
    return Newest(format, &AdSlot::showing) != nullptr;
}

bool ScriptedAdNetwork::FinishLoad(AdFormat format, bool success, const std::string& message) {
    auto slot = Newest(format, &AdSlot::loading);
    if (!slot)
        return false;
    // The class qualifier is needed: the method of the same name here hides the base's one that
    // takes a slot.
    AdNetworkBase::FinishLoad(slot, success, message);
    return true;
}

void ScriptedAdNetwork::PayReward(const AdReward& reward) {
    if (auto slot = Newest(AdFormat::RewardedVideo, &AdSlot::showing))
        AdNetworkBase::PayReward(slot, reward);
}

void ScriptedAdNetwork::Close(AdFormat format) {
    if (auto slot = Newest(format, &AdSlot::showing))
        CloseFullScreen(slot);
}

void ScriptedAdNetwork::LeaveApplication(AdFormat format) {
    if (auto slot = Newest(format, &AdSlot::showing))
        AdNetworkBase::LeaveApplication(slot);
}

void ScriptedAdNetwork::OnLoad(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
    loads_.push_back({slot->format, slot->adUnitId, request});
}

void ScriptedAdNetwork::OnShowFullScreen(const std::shared_ptr<AdSlot>& slot) {
    shows_.push_back(slot->format);
}

void ScriptedAdNetwork::OnShowVideo(const std::string& placement) {
    videoShows_.push_back(placement);
}

// Searches from the back, so of two loading banners the later one in the list is returned. The
// member pointer lets one search serve both the loading and the showing flag.
std::shared_ptr<AdSlot> ScriptedAdNetwork::Newest(AdFormat format, bool AdSlot::*flag) const {
    const auto live = LiveSlots();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if ((*it)->format == format && (**it).*flag)
            return *it;
    }
    return nullptr;
}

}  // namespace engine
