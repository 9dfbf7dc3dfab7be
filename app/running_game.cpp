#include "app/running_game.h"

#include "engine/ads/simulated_ad_settings.h"
#include "game/board/GamePlayManager.h"
#include "game/core/scene_singleton.h"
#include "game/localization/Localization.h"
#include "game/panels/TextWrap.h"
#include "game/progress/ComfortSettings.h"

namespace tumblorax {
namespace {

// Lends the platform's services to the app before anything else is built on it.
engine::App& LendServices(engine::App& app, Platform& p) {
    engine::Context& services = app.Services();
    services.store = p.store.get();
    services.assets = p.assets.get();
    services.device = p.device.get();
    services.audio = p.audio.get();
    services.capture = p.capture.get();
    services.http = p.http.get();
    services.dataDirectory = p.dataDirectory.string();
    // The browser's backend sets the screen at its first poll.
    if (p.screen != nullptr)
        app.GetInput().SetScreen(*p.screen);
    return app;
}

// The language tag text is drawn in: it picks the Traditional or Simplified Chinese face.
std::string DrawLanguage() {
    switch (Localization::instance()->CurrentLanguage()) {
        case LanguageEnum::ChineseTraditional:
            return "zh-Hant";
        case LanguageEnum::ChineseSimplified:
            return "zh-Hans";
        default:
            return "en";
    }
}

}  // namespace

RunningGame::RunningGame(Platform& platform, uint64_t seed)
    : app_(*platform.backend, seed),
      adNetwork_(LendServices(app_, platform).GetScene(),
                 engine::LoadSimulatedAdSettings(*platform.assets), platform.device.get()),
      adServices_(&adNetwork_, &adNetwork_),
      game_(BuildGameScene(app_.GetScene())) {
    // Every manager is in the scene now, created once in the start-up order; from here an
    // Instance() that finds none is an error, which stops a run nobody plays.
    SceneSingletonSettings::SetStrict(true, platform.unattended
                                                ? SceneSingletonSettings::OnMissing::Abort
                                                : SceneSingletonSettings::OnMissing::LogAndCreate);
    // Every round of the run takes its seed from the run's.
    game_.play.board->m_RoundSeeds = rules::RoundSeeds(seed);
    StartManagers(game_);
    app_.DrawSettings().language = DrawLanguage();
    languageChanged_ = Localization::instance()->OnChangeLanguage.Add(
        [this] { app_.DrawSettings().language = DrawLanguage(); });
    // Large text takes effect from the next frame drawn, each label as large as fits its width.
    app_.DrawSettings().lineEms = [](std::string_view line) { return EstimatedLineWidth(line, 1); };
    app_.DrawSettings().textScale = ComfortSettings::instance()->TextScale();
    comfortChanged_ = ComfortSettings::instance()->OnChange.Add(
        [this] { app_.DrawSettings().textScale = ComfortSettings::instance()->TextScale(); });
}

}  // namespace tumblorax
