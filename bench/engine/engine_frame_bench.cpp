// Frame cost of the engine alone, headless: a board of objects whose behaviours step every
// frame, a tween on each, and short-lived copies of a particle template created and destroyed
// by timed routines, as a busy round does.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"

namespace {

// Moves its object down a little each frame and wraps it back to the top.
class Faller : public engine::Copyable<Faller, engine::Behaviour> {
  public:
    void Update(float deltaTime) override {
        engine::Vec3 p = Owner().LocalPosition();
        p.y -= 40.0f * deltaTime;
        if (p.y < -600.0f)
            p.y += 1200.0f;
        Owner().SetLocalPosition(p);
    }
};

// Spawns `perFrame` copies of a particle template each frame; each copy flies off with a tween
// and is destroyed by a routine after `lifetime` seconds.
class Spawner : public engine::Copyable<Spawner, engine::Behaviour> {
  public:
    Spawner(const engine::SceneObject* particle, int perFrame, float lifetime)
        : particle_(particle), perFrame_(perFrame), lifetime_(lifetime) {}

    void Update(float) override {
        engine::Context& app = engine::Current();
        for (int i = 0; i < perFrame_; ++i) {
            engine::SceneObject& copy = app.scene->Instantiate(*particle_, &Owner());
            copy.SetActive(true);
            const float angle = app.random->Range(0.0f, 6.2832f);
            app.tweens->MoveLocal(copy, {300.0f * std::cos(angle), 300.0f * std::sin(angle), 0},
                                  lifetime_);
            app.tweens->ImageAlpha(copy, 0.0f, lifetime_);
            app.routines->WaitSeconds(copy, lifetime_,
                                      [&copy, scene = app.scene] { scene->Destroy(copy); });
        }
    }

  private:
    const engine::SceneObject* particle_;
    int perFrame_;
    float lifetime_;
};

struct BenchWorld {
    engine::HeadlessBackend backend;
    engine::App app{backend, 7};

    // `objects` board objects, each with an image, a label, a behaviour and an endless tween.
    void AddBoard(int objects) {
        engine::SceneObject& board = app.GetScene().CreateObject("Board");
        for (int i = 0; i < objects; ++i) {
            engine::SceneObject& brick = board.CreateChild("Brick" + std::to_string(i));
            brick.SetLocalPosition({static_cast<float>(i % 5) * 120.0f - 240.0f,
                                    static_cast<float>(i / 5) * 120.0f - 500.0f, 0});
            brick.AddComponent<engine::Image>().size = {110, 110};
            brick.AddComponent<engine::TextLabel>().text = std::to_string(2 << (i % 13));
            brick.AddComponent<Faller>();
            app.Tweens()
                .ScaleLocal(brick, 1.1f, 0.5f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
        }
    }

    // A particle template (inactive) and a spawner of its copies.
    void AddParticles(int perFrame, float lifetime) {
        engine::SceneObject& particle = app.GetScene().CreateObject("Particle");
        particle.AddComponent<engine::Image>().size = {12, 12};
        particle.SetActive(false);
        engine::SceneObject& effects = app.GetScene().CreateObject("Effects");
        effects.AddComponent<Spawner>(&particle, perFrame, lifetime);
    }
};

void ReportRates(benchmark::State& state, engine::App& app) {
    state.SetItemsProcessed(state.iterations());
    // Simulated seconds per wall second at the fixed headless step.
    state.counters["sim_s_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 30.0, benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(app.GetScene().ObjectCount());
}

// One headless frame of a board of N objects with behaviours and running tweens.
void BM_EngineFrame(benchmark::State& state) {
    BenchWorld world;
    world.AddBoard(static_cast<int>(state.range(0)));
    world.app.RunFrame();  // Start and the tweens' first step are not part of the steady state
    for (auto _ : state)
        world.app.RunFrame();
    ReportRates(state, world.app);
}
BENCHMARK(BM_EngineFrame)->Arg(35)->Arg(200)->Arg(1000);

// As BM_EngineFrame with 35 board objects, plus N particle copies created and destroyed per
// frame (each lives half a second, so about 15 N are alive at once).
void BM_EngineFrameWithParticles(benchmark::State& state) {
    BenchWorld world;
    world.AddBoard(35);
    world.AddParticles(static_cast<int>(state.range(0)), 0.5f);
    for (int i = 0; i < 30; ++i)
        world.app.RunFrame();  // fill up to the steady number of live particles
    for (auto _ : state)
        world.app.RunFrame();
    ReportRates(state, world.app);
}
BENCHMARK(BM_EngineFrameWithParticles)->Arg(2)->Arg(10)->Arg(40);

}  // namespace

BENCHMARK_MAIN();
