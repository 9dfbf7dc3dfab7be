#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ad_services.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/device/headless_device.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"
#include "engine/store/memory_store.h"
#include "game/localization/Localization.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/queued_input.h"
#include "tests/support/scripted_ad_network.h"

// The whole game as it ships, on the headless frame loop: the packaged tables and the build's
// generated sprites, a memory settings store and an ad network that never fills. Pointer
// presses are given in canvas units or as the name of the object to tap.
class PanelsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30.0f;

    PanelsTest() : ads_(&network_, &network_) {
        app_.Services().store = &store;
        app_.Services().device = &device;
        app_.Services().audio = &audio;
        app_.Services().assets = &assets;
        Localization::ResetInstance();
    }

    // Builds the scene and starts the managers; the tutorial counts as done and the wallet
    // holds `coins`.
    void Start(int coins = 0) {
        store.SetInt("COURSE", 1);
        store.SetInt("MONEY", coins);
        game = BuildGameScene(app_.GetScene());
        StartManagers(game);
        ui = GameUIManager::Instance();
        data = GameDataManager::Instance();
    }
    // Starts and runs until the load screen has given way to the home panel.
    void StartAtHome(int coins = 0) {
        Start(coins);
        ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));
    }

    template <class Panel>
    static bool IsOpenAndStill(const Panel* panel) {
        return panel != nullptr && panel->UIState() && !panel->Tweener();
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            app_.RunFrame();
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            app_.RunFrame();
        }
        return done();
    }

    engine::Vec2 ToScreen(engine::Vec2 canvas) {
        return app_.GetInput().Screen().CanvasToScreen(canvas);
    }
    void Press(engine::Vec2 canvas) { input_.PointerDown(ToScreen(canvas)); }
    void Move(engine::Vec2 canvas) { input_.PointerMove(ToScreen(canvas)); }
    void Release(engine::Vec2 canvas) { input_.PointerUp(ToScreen(canvas)); }
    void KeyDown(const std::string& key) {
        input_.KeyDown(key);
        RunFrames(1);
    }
    void TapAt(engine::Vec2 canvas) {
        Press(canvas);
        RunFrames(1);
        Release(canvas);
        RunFrames(1);
    }
    // Taps the centre of the active object; fails the test when there is none.
    void Tap(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->ActiveInHierarchy()) << object->Name();
        const engine::Vec3 p = object->WorldPosition();
        TapAt({p.x, p.y});
    }
    // The named object in the panel (the first one depth first), or null.
    template <class Panel>
    static engine::SceneObject* Part(Panel* panel, const char* name) {
        return panel == nullptr ? nullptr : panel->Owner().FindDescendant(name);
    }
    template <class Panel>
    static std::string TextOf(Panel* panel, const char* name) {
        engine::SceneObject* object = Part(panel, name);
        auto* label = object == nullptr ? nullptr : object->GetComponent<engine::TextLabel>();
        return label == nullptr ? std::string("<no label>") : label->text;
    }

    static std::string Text(const char* key) { return Localization::instance()->GetLable(key, 0); }

    // Ends the pending rewarded-video load with a fill, so a video is ready to show.
    bool MakeVideoReady() { return network_.FinishLoad(engine::AdFormat::RewardedVideo, true); }

    engine::MemoryStore store;
    engine::Assets assets{TUMBLORAX_BUILD_ASSETS};
    engine::HeadlessDevice device;
    engine::RecordingAudio audio;
    std::vector<std::string> errors;
    GameScene game;
    GameUIManager* ui = nullptr;
    GameDataManager* data = nullptr;

  private:
    engine::HeadlessBackend backend_;
    engine::ScriptedAdNetwork network_;
    engine::ScopedAdServices ads_;

  protected:
    engine::App app_{backend_, 7};

  private:
    testing_support::QueuedInput input_{backend_};
    testing_support::ErrorCollector errorCollector_{errors};
};
