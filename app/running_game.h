#pragma once

#include <cstdint>

#include "app/platform.h"
#include "engine/ads/ad_services.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/app/app.h"
#include "game/localization/LanguageChangeEvent.h"
#include "game/scene/game_scene.h"

namespace tumblorax {

// The app on a platform with the game scene built and its managers started: the first frame
// shows the load screen, then the resume prompt or home. The simulated ad network stands in for
// the real ones. Members are declared in the order they must be built; the platform must
// outlive this.
class RunningGame {
  public:
    RunningGame(Platform& platform, uint64_t seed);
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    engine::App& App() { return app_; }
    GameScene& Game() { return game_; }

  private:
    engine::App app_;
    engine::SimulatedAdNetwork adNetwork_;  // goes before the scene does
    engine::ScopedAdServices adServices_;
    GameScene game_;
    LanguageChangeEvent::Subscription languageChanged_;  // text follows the game's language
    LanguageChangeEvent::Subscription comfortChanged_;   // text follows the large-text choice
};

}  // namespace tumblorax
