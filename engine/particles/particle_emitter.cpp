/*
 * Simulates bursts of particles on the CPU. Emit appends particles made by Spawn, Step ages and
 * moves them and drops the expired, and both rely on ApplyLook to derive size and colour from age.
 * Random values are drawn only at spawn, so stepping does not disturb the random sequence.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>

#include "engine/app/context.h"
#include "engine/base/random.h"

namespace engine {
namespace {

// The run's random source; a fixed-seed one when no app is running (tools, bare tests), so
// the emitter stays deterministic either way.
Random& RandomSource() {
    if (HasCurrent() && Current().random != nullptr)
        return *Current().random;
    static Random fallback(1);
    return fallback;
}

}  // namespace

void ParticleEmitter::OnEnable() {
    if (settings.burstOnEnable > 0)
        Emit(settings.burstOnEnable);
}

void ParticleEmitter::Emit(int count) {
    Random& random = RandomSource();
    // A negative count reserves nothing extra and the loop below does not run.
    particles_.reserve(particles_.size() + static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        particles_.push_back(Spawn(random));
        particles_.back().serial = nextSerial_++;
    }
}

Particle ParticleEmitter::Spawn(Random& random) const {
    Particle p;
    // The order of the draws matters: swapping or adding one changes what a seeded run produces.
    const float angle = random.Range(settings.minAngle, settings.maxAngle);
    const float speed = random.Range(settings.minSpeed, settings.maxSpeed);
    p.velocity = RotateZ({speed, 0, 0}, angle);
    // The floor keeps the division by lifetime in ApplyLook away from zero.
    p.lifetime = std::max(random.Range(settings.minLifetime, settings.maxLifetime), 1e-3f);
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = random.Range(-settings.maxSpin, settings.maxSpin);
    p.startColor = startColor_;
    ApplyLook(p);
    return p;
}

void ParticleEmitter::ApplyLook(Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = Lerp(settings.startSize, settings.endSize, t);
    // Fades from startColor, not the current colour, so the fade does not compound: alpha 0.8 at
    // half life is 0.4 however many steps led there.
    p.color = p.startColor;
    if (settings.fadeOut)
        p.color.a = p.startColor.a * (1 - t);
}

void ParticleEmitter::Step(float deltaTime) {
    for (Particle& p : particles_) {
        p.age += deltaTime;
        // Velocity changes before position: from rest, gravity -600 and a 0.1 s step give velocity
        // -60 and a move of -6 in that same step.
        p.velocity = p.velocity + settings.gravity * deltaTime;
        p.position = p.position + p.velocity * deltaTime;
        p.rotation += p.spin * deltaTime;
        ApplyLook(p);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
