#include "engine/particles/particle_emitter.h"
#include "tests/engine/backend/sdl/offscreen_fixture.h"

namespace engine::testing_sdl {
namespace {

class DrawParticles : public OffscreenTest {
  protected:
    // A still emitter whose particles are 40-unit squares of `color` that never fade.
    ParticleEmitter& AddEmitter(Vec3 position, Color color, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject("Burst", parent);
        object.SetLocalPosition(position);
        object.SetActive(false);
        auto& emitter = object.AddComponent<ParticleEmitter>();
        emitter.settings.minSpeed = emitter.settings.maxSpeed = 0;
        emitter.settings.gravity = {};
        emitter.settings.startSize = emitter.settings.endSize = 40;
        emitter.settings.maxSpin = 0;
        emitter.settings.fadeOut = false;
        emitter.settings.burstOnEnable = 0;
        emitter.SetStartColor(color);
        object.SetActive(true);
        return emitter;
    }
};

TEST_F(DrawParticles, EachParticleIsATintedSquareInTheEmittersSpace) {
    SceneObject& parent = scene.CreateObject("Root");
    parent.SetLocalPosition({-100, 100, 0});
    parent.SetLocalScale({2, 2, 1});
    ParticleEmitter& emitter = AddEmitter({50, 0, 0}, {0, 1, 0, 1}, &parent);
    emitter.Emit(1);
    const Frame frame = DrawCanvas();
    // Local (50, 0) under a parent at (-100, 100) scaled 2 is the canvas origin; the square is
    // 80 wide there (its own rotation is random, so only its inner circle is checked).
    EXPECT_EQ(AtCanvas(frame, 0, 100), kGreen);
    EXPECT_EQ(AtCanvas(frame, 38, 100), kGreen);
    EXPECT_EQ(AtCanvas(frame, -38, 100), kGreen);
    EXPECT_EQ(AtCanvas(frame, 0, 160), kBlack);
    EXPECT_EQ(AtCanvas(frame, 60, 100), kBlack);
}

TEST_F(DrawParticles, FadedAndDeadParticlesDrawNothing) {
    ParticleEmitter& emitter = AddEmitter({0, 0, 0}, {1, 0, 0, 1});
    emitter.settings.fadeOut = true;
    emitter.settings.minLifetime = emitter.settings.maxLifetime = 1;
    emitter.Emit(1);
    emitter.Step(0.5f);
    EXPECT_TRUE(Near(AtCanvas(DrawCanvas(), 0, 0), {128, 0, 0, 255}, 4));
    emitter.Step(0.6f);
    EXPECT_EQ(AtCanvas(DrawCanvas(), 0, 0), kBlack);
}

}  // namespace
}  // namespace engine::testing_sdl
