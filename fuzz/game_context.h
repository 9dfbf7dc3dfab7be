#pragma once

#include <memory>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"

// The services one fuzz input runs the game code with: a scene, the given store and assets,
// installed as the current context for the object's lifetime. Restart() is an app restart over
// the same store: the scene and its managers are freed and a fresh scene takes their place.
class GameContext {
  public:
    GameContext(engine::SettingsStore& store, engine::Assets* assets) {
        context_.store = &store;
        context_.assets = assets;
        Restart();
        previous_ = engine::SetCurrent(&context_);
    }
    ~GameContext() {
        scene_.reset();  // while the context its managers may reach is still installed
        engine::SetCurrent(previous_);
    }
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    engine::Scene& Restart() {
        scene_.reset();
        scene_ = std::make_unique<engine::Scene>();
        context_.scene = scene_.get();
        return *scene_;
    }
    engine::Scene& GetScene() { return *scene_; }

  private:
    std::unique_ptr<engine::Scene> scene_;
    engine::Context context_;
    engine::Context* previous_ = nullptr;
};
