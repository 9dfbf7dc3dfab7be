#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/particles/particle_emitter.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 30.0f;

// An emitter on the headless frame loop, built asleep so its settings are in place when it
// wakes.
class ParticleEmitterTest : public ::testing::Test {
  protected:
    explicit ParticleEmitterTest(uint64_t seed = 7) : app_(backend_, seed) {}

    ParticleEmitter& AddEmitter(ParticleSettings settings, Color color = {1, 1, 1, 1}) {
        SceneObject& object = app_.GetScene().CreateObject("Burst");
        object.SetActive(false);
        auto& emitter = object.AddComponent<ParticleEmitter>();
        emitter.settings = settings;
        emitter.SetStartColor(color);
        return emitter;
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            app_.RunFrame();
    }

    HeadlessBackend backend_;
    App app_;
};

// No spread of directions, speeds or lifetimes, so every value can be computed.
ParticleSettings Straight() {
    ParticleSettings s;
    s.minAngle = s.maxAngle = 90;
    s.minSpeed = s.maxSpeed = 300;
    s.minLifetime = s.maxLifetime = 1.0f;
    s.gravity = {0, -600, 0};
    s.startSize = 20;
    s.endSize = 10;
    s.maxSpin = 0;
    s.burstOnEnable = 5;
    return s;
}

TEST_F(ParticleEmitterTest, EnablingBurstsOnceWithTheStartColour) {
    const Color green{0.2f, 0.8f, 0.3f, 1};
    ParticleEmitter& emitter = AddEmitter(Straight(), green);
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Owner().SetActive(true);
    ASSERT_EQ(emitter.Particles().size(), 5u);
    for (const Particle& p : emitter.Particles()) {
        EXPECT_EQ(p.color, green);
        EXPECT_EQ(p.position, (Vec3{}));
        EXPECT_FLOAT_EQ(p.size, 20);
    }
    RunFrames(3);
    EXPECT_EQ(emitter.Particles().size(), 5u);
}

// Velocity gains gravity each step before moving; size and alpha follow the particle's age.
TEST_F(ParticleEmitterTest, ParticlesMoveUnderGravityShrinkAndFade) {
    ParticleEmitter& emitter = AddEmitter(Straight(), {1, 0, 0, 0.8f});
    emitter.Owner().SetActive(true);
    RunFrames(15);
    const Particle& p = emitter.Particles().front();
    float vy = 300, y = 0;
    for (int i = 0; i < 15; ++i) {
        vy += -600 * kStep;
        y += vy * kStep;
    }
    EXPECT_NEAR(p.velocity.y, vy, 1e-3);
    EXPECT_NEAR(p.position.y, y, 1e-3);
    EXPECT_NEAR(p.position.x, 0, 1e-3);
    EXPECT_NEAR(p.age, 0.5f, 1e-5);
    EXPECT_NEAR(p.size, 15, 1e-3);
    EXPECT_NEAR(p.color.a, 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(p.color.r, 1);
}

TEST_F(ParticleEmitterTest, ParticlesAreDroppedAtTheEndOfTheirLifetime) {
    ParticleSettings s = Straight();
    s.minLifetime = 0.5f;
    s.maxLifetime = 1.0f;
    ParticleEmitter& emitter = AddEmitter(s);
    emitter.settings.burstOnEnable = 40;
    emitter.Owner().SetActive(true);
    RunFrames(14);
    const size_t midway = emitter.Particles().size();
    EXPECT_GT(midway, 0u);
    RunFrames(6);
    EXPECT_LT(emitter.Particles().size(), midway);
    RunFrames(11);
    EXPECT_FALSE(emitter.IsAlive());
}

// A particle keeps the colour it was sent out with; a new start colour tints only later
// bursts, and an emitter that is a copy of a template starts with the template's colour.
TEST_F(ParticleEmitterTest, StartColourTintsLaterBurstsAndCopies) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    ParticleSettings s = Straight();
    s.fadeOut = false;
    ParticleEmitter& emitter = AddEmitter(s, red);
    emitter.Owner().SetActive(true);
    emitter.SetStartColor(blue);
    emitter.Emit(2);
    RunFrames(1);
    ASSERT_EQ(emitter.Particles().size(), 7u);
    EXPECT_EQ(emitter.Particles()[0].color, red);
    EXPECT_EQ(emitter.Particles()[6].color, blue);

    SceneObject& copy = app_.GetScene().Instantiate(emitter.Owner());
    const auto* copied = copy.GetComponent<ParticleEmitter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->StartColor(), blue);
}

TEST_F(ParticleEmitterTest, EmitterWithoutBurstWaitsForEmit) {
    ParticleSettings s = Straight();
    s.burstOnEnable = 0;
    ParticleEmitter& emitter = AddEmitter(s);
    emitter.Owner().SetActive(true);
    EXPECT_FALSE(emitter.IsAlive());
    emitter.Emit(3);
    EXPECT_EQ(emitter.Particles().size(), 3u);
}

// The directions, speeds, lifetimes and spins of a burst come from the run's seed.
std::vector<Particle> BurstWithSeed(uint64_t seed) {
    HeadlessBackend backend;
    App app(backend, seed);
    SceneObject& object = app.GetScene().CreateObject("Burst");
    object.SetActive(false);
    object.AddComponent<ParticleEmitter>().settings.burstOnEnable = 12;
    object.SetActive(true);
    for (int i = 0; i < 5; ++i)
        app.RunFrame();
    return object.GetComponent<ParticleEmitter>()->Particles();
}

bool SameParticles(const std::vector<Particle>& a, const std::vector<Particle>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].position == b[i].position && a[i].velocity == b[i].velocity &&
              a[i].lifetime == b[i].lifetime && a[i].rotation == b[i].rotation))
            return false;
    }
    return true;
}

TEST(ParticleDeterminism, SameSeedSameBurstOtherSeedOtherBurst) {
    const auto first = BurstWithSeed(11);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_TRUE(SameParticles(first, BurstWithSeed(11)));
    EXPECT_FALSE(SameParticles(first, BurstWithSeed(12)));
    // The default settings spread the burst in every direction.
    bool left = false, right = false;
    for (const Particle& p : first) {
        left = left || p.velocity.x < 0;
        right = right || p.velocity.x > 0;
    }
    EXPECT_TRUE(left && right);
}

}  // namespace
}  // namespace engine
