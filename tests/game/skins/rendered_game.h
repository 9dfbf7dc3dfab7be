#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_services.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/device/headless_device.h"
#include "engine/render/scene_draw_list.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"
#include "engine/store/memory_store.h"
#include "game/localization/Localization.h"
#include "game/panels/GameUIManager.h"
#include "game/scene/game_scene.h"
#include "game/skins/SkinType.h"
#include "tests/game/skins/contrast_reading.h"
#include "tests/support/scripted_ad_network.h"
#include "tests/support/stored_columns.h"

// The whole game as it ships, drawn by SDL's offscreen renderer: the packaged tables, the
// build's generated art, a memory store holding the skin in use and the free one (the store
// shows the others' prices), a full wallet and an unfinished round of big bricks, and an ad network
// that never fills. The flow is driven through the flow controller, the way the buttons drive it.
class RenderedGame {
  public:
    using Frame = contrast_reading::Frame;

    static constexpr float kStep = 1.0f / 30.0f;

    explicit RenderedGame(SkinType skin) : ads_(&network_, &network_) {
        engine::SdlBackendOptions options;
        options.offscreen = true;
        std::string error;
        backend_ = engine::SdlBackend::Create(options, error);
        if (backend_ == nullptr) {
            ADD_FAILURE() << error;
            return;
        }
        capture_ = std::make_unique<engine::SdlScreenCapture>(*backend_);
        app_ = std::make_unique<engine::App>(*backend_, 7);
        app_->Services().store = &store_;
        app_->Services().device = &device_;
        app_->Services().audio = &audio_;
        app_->Services().assets = &assets_;
        app_->Services().capture = capture_.get();
        Localization::ResetInstance();
        store_.SetInt("COURSE", 1);
        store_.SetInt("MONEY", 123456);
        store_.SetInt("MAXSCORE", 96400);
        store_.SetString("UNLOCKSKIN", "4:" + std::to_string(static_cast<int>(skin)));
        store_.SetString("USESKIN", SkinTypeName(skin));
        // All thirteen values, no two equal neighbours.
        testing_support::StoreColumns(
            store_, {{8192, 2, 64}, {4096, 4, 128}, {2048, 8, 256}, {1024, 16, 2}, {512, 32, 4}});
        store_.SetInt("SCORE", 48200);
        game_ = BuildGameScene(app_->GetScene());
        StartManagers(game_);
    }

    bool Ready() const { return app_ != nullptr; }
    engine::Scene& Scene() { return app_->GetScene(); }
    GameUIManager& Ui() { return *GameUIManager::Instance(); }

    void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i)
            app_->RunFrame();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            app_->RunFrame();
        return done();
    }

    // Draws the scene as it stands and reads the canvas back.
    Frame Draw() {
        engine::render::DrawList list;
        engine::render::BuildDrawList(app_->GetScene(), app_->DrawSettings(), list);
        backend_->Draw(list);
        const std::shared_ptr<const engine::Sprite> sprite = capture_->CaptureFrame();
        backend_->Present();
        if (sprite == nullptr)
            return {};
        return {sprite->width, sprite->height, sprite->rgba};
    }

  private:
    std::unique_ptr<engine::SdlBackend> backend_;
    std::unique_ptr<engine::SdlScreenCapture> capture_;
    engine::ScriptedAdNetwork network_;
    engine::ScopedAdServices ads_;
    engine::MemoryStore store_;
    engine::Assets assets_{TUMBLORAX_BUILD_ASSETS};
    engine::HeadlessDevice device_;
    engine::RecordingAudio audio_;
    std::unique_ptr<engine::App> app_;
    GameScene game_;
};
