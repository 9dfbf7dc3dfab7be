/*
 * Sets up a game scene that tests advance by hand, frame by frame, with the store, audio and
 * device services held as plain members they can inspect. The constructor installs those services
 * first, then builds the Main object, whose skin configuration and game data depend on each other
 * through a callback. Tests change state, step frames, and then read back the recorded clips,
 * vibrations and log lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/device/headless_device.h"
#include "engine/store/memory_store.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"
#include "tests/support/log_capture.h"

// The headless frame loop with a progress store over memory (sound on, skin DAY) and the clips
// and errors recorded.
class FeedbackTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30.0f;

    FeedbackTest() {
        app_.Services().store = &store;
        app_.Services().audio = &audio;
        app_.Services().device = &device;
        main = &scene().CreateObject("Main");
        ConfigeManager& config = main->AddComponent<ConfigeManager>();
        for (int skin = 1; skin <= 7; ++skin) {
            auto info = std::make_shared<SkinInfo>();
            info->m_Type = static_cast<SkinType>(skin);
            config.m_ConfigList.push_back(info);
        }
        // Init() runs once the list holds its seven skins; the data component is added after that,
        // and the callback reads `data` when it is called, not when it is bound.
        config.Init();
        data = &main->AddComponent<GameDataManager>();
        // The seam the composition root binds.
        config.m_SkinInUse = [this] { return data->UseSkinType(); };
        data->Init();
    }

    engine::Scene& scene() { return app_.GetScene(); }
    void UseAssets(engine::Assets* assets) { app_.Services().assets = assets; }
    engine::TweenRunner& tweens() { return app_.Tweens(); }

    // A new object, asleep so the components added to it wake with their fields set.
    engine::SceneObject& Asleep(const char* name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = scene().CreateObject(name, parent);
        object.SetActive(false);
        return object;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            app_.RunFrame();
    }
    // Adding 0.5 rounds to the nearest frame: 0.4 s gives 12 frames even if the float quotient
    // lands just under 12.
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    // Declared before app_, so they are destroyed after it and the pointers in its services stay
    // valid for its whole life.
    engine::MemoryStore store;
    engine::RecordingAudio audio;
    engine::HeadlessDevice device;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    engine::SceneObject* main = nullptr;
    GameDataManager* data = nullptr;

  private:
    engine::HeadlessBackend backend_;
    engine::App app_{backend_, 3};
    testing_support::ErrorCollector errorCollector_{errors, &warnings};
};
