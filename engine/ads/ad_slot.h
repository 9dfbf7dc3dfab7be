#pragma once

#include <string>

#include "engine/ads/ad_events.h"

namespace engine {

// One ad as client object and network share it: its format, its ad unit, the handlers the game
// attached, and the network's view of it. The state fields are read and written on the frame
// thread only; the handlers may be invoked from the network's thread.
struct AdSlot {
    AdSlot(AdFormat adFormat, std::string unitId) : format(adFormat), adUnitId(std::move(unitId)) {}

    const AdFormat format;
    std::string adUnitId;  // the shared rewarded video takes its unit with every load
    AdEventHandlers events;

    bool loading = false;
    bool loaded = false;
    bool showing = false;  // a full-screen ad on screen, or a banner made visible
    bool destroyed = false;
};

}  // namespace engine
