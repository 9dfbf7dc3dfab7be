/*
 * Reads the simulated network's settings from a JSON table and brings them into the ranges it can
 * work with. A missing or broken table yields the defaults instead of a failure. The network's
 * constructor applies Sanitized() again, which covers settings built in code.
 */
#include "engine/ads/simulated_ad_settings.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/assets/json_record.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// T is deduced from the value and both bounds, so the bounds must be written in the field's own
// type: 0.0 for a double, 0.0f for a float. A fillRate of 1.5 becomes 1.0.
template <class T>
void Clamp(T& value, T low, T high, const char* name) {
    const T clamped = std::clamp(value, low, high);
    if (clamped != value) {
        log::Warn(std::string("simulated ad network: ") + name + " out of range; clamped to " +
                  std::to_string(clamped));
        value = clamped;
    }
}

}  // namespace

SimulatedAdSettings Sanitized(SimulatedAdSettings s) {
    constexpr float kLongest = 3600.0f;
    Clamp(s.fillRate, 0.0, 1.0, "fillRate");
    Clamp(s.videoFillRate, 0.0, 1.0, "videoFillRate");
    Clamp(s.loadLatencySeconds, 0.0f, kLongest, "loadLatencySeconds");
    Clamp(s.interstitialSeconds, 0.0f, kLongest, "interstitialSeconds");
    Clamp(s.rewardedSeconds, 0.0f, kLongest, "rewardedSeconds");
    // The network takes the first entry as its default placement, so the list must not stay empty.
    if (s.videoPlacements.empty()) {
        log::Warn("simulated ad network: no video placements; using \"video\"");
        s.videoPlacements = {"video"};
    }
    return s;
}

SimulatedAdSettings LoadSimulatedAdSettings(Assets& assets, std::string_view path) {
    const auto text = assets.LoadText(path);
    if (!text) {
        log::Error("simulated ad network: no table " + std::string(path) + "; using defaults");
        return {};
    }
    auto settings = json::ReadRecord<SimulatedAdSettings>(*text, path);
    if (!settings) {
        log::Error("simulated ad network: table " + std::string(path) +
                   " is broken; using defaults");
        return {};
    }
    return Sanitized(std::move(*settings));
}

}  // namespace engine
