#pragma once

#include <memory>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/device/headless_device.h"
#include "engine/scene/scene.h"

// A running app's services for one test: installed as current while it lives.
class TestContext {
  public:
    TestContext() {
        context.scene = scene.get();
        context.random = &random;
        context.device = &device;
        previous_ = engine::SetCurrent(&context);
    }
    ~TestContext() {
        scene.reset();  // managers on the scene go before the context they may reach
        engine::SetCurrent(previous_);
    }
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    void UseAssets(std::filesystem::path root) {
        assets = std::make_unique<engine::Assets>(std::move(root));
        context.assets = assets.get();
    }

    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    engine::Random random{1};
    engine::HeadlessDevice device;
    std::unique_ptr<engine::Assets> assets;
    engine::Context context;

  private:
    engine::Context* previous_ = nullptr;
};
