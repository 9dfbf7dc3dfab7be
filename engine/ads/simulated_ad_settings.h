#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;

// How the simulated ad network behaves: the share of loads that fill, how long a load takes (in
// game seconds), the messages of failed loads, whether events arrive on a worker thread, the
// test advertisement's countdowns, what a rewarded video pays and the second network's
// placements (the first is its default). Read from the packaged table "Json/SimulatedAdNetwork".
struct SimulatedAdSettings {
    double fillRate = 1.0;
    double videoFillRate = 1.0;
    float loadLatencySeconds = 1.0f;
    std::vector<std::string> failureMessages{"No fill"};
    bool eventsOnWorkerThread = false;
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 5.0f;
    std::string rewardType = "coins";
    double rewardAmount = 1;
    std::vector<std::string> videoPlacements{"video", "rewardedVideo"};
    int seed = 1;

    template <class V>
    void Visit(V& v) {
        v("fillRate", fillRate);
        v("videoFillRate", videoFillRate);
        v("loadLatencySeconds", loadLatencySeconds);
        v("failureMessages", failureMessages);
        v("eventsOnWorkerThread", eventsOnWorkerThread);
        v("interstitialSeconds", interstitialSeconds);
        v("rewardedSeconds", rewardedSeconds);
        v("rewardType", rewardType);
        v("rewardAmount", rewardAmount);
        v("videoPlacements", videoPlacements);
        v("seed", seed);
    }
};

// The settings of the packaged table at `path`; the defaults above, with a logged error, when it
// is missing or broken. Out-of-range values are clamped with a warning.
SimulatedAdSettings LoadSimulatedAdSettings(Assets& assets,
                                            std::string_view path = "Json/SimulatedAdNetwork");
// Clamps rates to 0..1 and times to 0 or more, each change logged.
SimulatedAdSettings Sanitized(SimulatedAdSettings settings);

}  // namespace engine
