#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_services.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/headless_capture.h"
#include "engine/device/headless_device.h"
#include "engine/store/memory_store.h"
#include "game/ads/AdManager.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowScreen.h"
#include "game/flow/GameManager.h"
#include "game/localization/Localization.h"
#include "game/panels/GameShow.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HomePanel.h"
#include "game/panels/LoadPanel.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_ad_network.h"
#include "tests/support/stored_columns.h"

using testing_support::Columns;

// The whole game as it ships (packaged tables, generated sprites, every panel) on the headless
// frame loop, over a memory settings store and a scripted ad network that fills only when told.
// The app can be closed and started again over the same store, as a player restarting it.
class FlowTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30.0f;

    FlowTest() : ads_(&network, &network) {}
    ~FlowTest() override { app_.reset(); }

    // Builds the scene and runs the flow controller's creation step. The tutorial counts as
    // done unless the store says otherwise.
    void Start() {
        if (!store.HasKey("COURSE"))
            store.SetInt("COURSE", 1);
        app_.emplace(backend_, 3);
        engine::Context& services = app_->Services();
        services.store = &store;
        services.device = &device;
        services.audio = &audio;
        services.assets = &assets;
        services.capture = &capture;
        Localization::ResetInstance();
        game = BuildGameScene(app_->GetScene());
        StartManagers(game);
        flow = GameManager::Instance();
        ui = GameUIManager::Instance();
        data = GameDataManager::Instance();
        board = GamePlayManager::Instance();
    }
    // Closes the app (after its quit notification) and starts it again over the same store.
    void Restart() {
        app_->GetLifecycle().Notify(engine::AppEvent::Quit);
        app_.reset();
        Start();
    }
    // Ends the app with no notification, as a killed process.
    void Kill() { app_.reset(); }
    // Stores an unfinished round holding `columns` (row 0 first).
    void StoreRound(const Columns& columns, int score = 0) {
        testing_support::StoreColumns(store, columns);
        store.SetInt("SCORE", score);
    }

    void StartAtHome() {
        Start();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    }
    // From home with the play control, until the board waits for the first shot.
    void StartPlaying() {
        StartAtHome();
        flow->GameStart(0);
        ASSERT_TRUE(RunUntil([this] { return board->State() == GameState::StartWait; }));
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            app_->RunFrame();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            app_->RunFrame();
        }
        return done();
    }
    // Runs until `screen` is showing and no panel is moving any more.
    bool RunUntilStill(FlowScreen screen) {
        return RunUntil([&] { return CurrentScreen() == screen && NothingMoves(); });
    }
    bool NothingMoves() {
        for (const GameShow* panel : app_->GetScene().FindComponents<GameShow>(true)) {
            if (panel->Tweener())
                return false;
        }
        return true;
    }
    std::vector<std::string> OpenPanels() {
        std::vector<std::string> names;
        for (const GameShow* panel : app_->GetScene().FindComponents<GameShow>(true)) {
            if (panel->UIState())
                names.push_back(panel->Owner().Name());
        }
        return names;
    }
    bool BoardShown() const { return board->m_Content->ActiveSelf(); }
    Columns BoardColumns() const {
        Columns columns(5);
        for (const auto& [array, column] : board->BricksDic()) {
            for (const Brick* brick : column)
                columns[static_cast<size_t>(array)].push_back(brick->m_Number);
        }
        return columns;
    }
    // Lets the board reach its bottom line at once: a stored full column, then input handling.
    void ReachBottomLine() {
        board->ChangeState(GameState::Handle);
        RunFrames(1);
    }
    // A rewarded video (and an interstitial) ready on the main network.
    void FillAds() {
        network.FinishLoad(engine::AdFormat::RewardedVideo, true);
        network.FinishLoad(engine::AdFormat::Interstitial, true);
    }
    int Interstitials() const { return network.ShowCount(engine::AdFormat::Interstitial); }
    bool Tagged(const char* tag) const { return log.Has(engine::log::Level::Info, tag); }

    engine::MemoryStore store;
    engine::Assets assets{TUMBLORAX_BUILD_ASSETS};
    engine::HeadlessDevice device;
    engine::RecordingAudio audio;
    engine::HeadlessScreenCapture capture;
    engine::ScriptedAdNetwork network;
    testing_support::LogCapture log;

    GameScene game;
    GameManager* flow = nullptr;
    GameUIManager* ui = nullptr;
    GameDataManager* data = nullptr;
    GamePlayManager* board = nullptr;

  private:
    engine::ScopedAdServices ads_;
    engine::HeadlessBackend backend_;
    std::optional<engine::App> app_;

  protected:
    engine::App& app() { return *app_; }
};
