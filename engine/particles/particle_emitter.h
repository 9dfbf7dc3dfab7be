#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

struct Sprite;
class Random;

// One live particle, in the emitter object's local space.
struct Particle {
    Vec3 position;
    Vec3 velocity;  // units per second
    float age = 0;  // seconds
    float lifetime = 1;
    float size = 10;      // canvas units, the side of its square
    float rotation = 0;   // degrees
    float spin = 0;       // degrees per second
    Color startColor;     // the emitter's start colour when it was sent out
    Color color;          // startColor with the fade applied
    uint32_t serial = 0;  // the emitter's count of particles sent out before this one
};

// How an emitter sends its particles out. Ranges are drawn uniformly per particle.
struct ParticleSettings {
    float minLifetime = 0.6f;
    float maxLifetime = 1.0f;
    float minSpeed = 150;
    float maxSpeed = 400;
    // Directions of emission, in degrees counter-clockwise from the right.
    float minAngle = 0;
    float maxAngle = 360;
    // Added to every velocity each second (y up; a negative y pulls down).
    Vec3 gravity{0, -600, 0};
    float startSize = 14;
    float endSize = 4;
    float maxSpin = 180;  // degrees per second, either way
    // Alpha falls linearly to 0 over each particle's life.
    bool fadeOut = true;
    // Particles sent out at once when the emitter is enabled (0: none).
    int burstOnEnable = 24;
};

// Tinted sprites thrown out in bursts, each with its own lifetime, velocity and spin, pulled by
// gravity, shrinking and fading. Stepped in the behaviour pass of each frame; random draws go
// through the run's engine::Random, so a seeded run repeats exactly. Particles live in the
// object's local space and follow the object. A painter draws each entry of Particles() as a
// square of `size` at the object's LocalToWorld(position) with `sprite` (none: a plain square).
class ParticleEmitter : public Copyable<ParticleEmitter, Behaviour> {
  public:
    std::shared_ptr<const Sprite> sprite;
    ParticleSettings settings;

    // The colour every new particle starts with (a constant colour, alpha included).
    void SetStartColor(Color color) { startColor_ = color; }
    Color StartColor() const { return startColor_; }

    // Sends out `count` particles at the emitter's origin now.
    void Emit(int count);
    // Ages and moves every particle by `deltaTime`; drops those past their lifetime.
    void Step(float deltaTime);
    void Clear() { particles_.clear(); }

    const std::vector<Particle>& Particles() const { return particles_; }
    bool IsAlive() const { return !particles_.empty(); }

    void OnEnable() override;
    void Update(float deltaTime) override { Step(deltaTime); }

  private:
    Particle Spawn(Random& random) const;
    void ApplyLook(Particle& particle) const;

    Color startColor_{};
    std::vector<Particle> particles_;
    uint32_t nextSerial_ = 0;
};

}  // namespace engine
