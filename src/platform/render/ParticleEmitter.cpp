/*
 * Simulates the particles on the CPU. Play restarts the clock and emits the burst; Update then
 * adds particles at the set rate, moves them all, those just emitted included, and drops the
 * expired ones.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace tw {

void ParticleEmitter::Awake() {
  // Zero maps to zero under xorshift, so the state must start non-zero. Emit repeats this check
  // for calls that come before Awake.
  rng_ = seed ? seed : 1;
  if (playOnAwake) Play();
}

float ParticleEmitter::Random01() {
  // xorshift32: cheap, and each emitter has its own sequence.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits over 2^24: a float holds them exactly, so the result stays below 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleEmitter::Play() {
  playing_ = true;
  playTime_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleEmitter::Emit(int count) {
  if (rng_ == 0) rng_ = seed ? seed : 1;
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const float spread = spreadAngle * std::numbers::pi_v<float> / 180.0f;
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A direction inside the cone around local +y, uniform in angle.
    float theta = spread * Random01();
    float phi = 2 * std::numbers::pi_v<float> * Random01();
    Vec3 local{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    Vec3 dir = t.TransformDirection(local);
    float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * Random01();
    Vec3 offset{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
    Particle p;
    p.position = origin + offset * shapeRadius;
    p.velocity = dir * speed;
    p.life = lifetime * (0.75f + 0.5f * Random01());
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  const float dt = engine().clock().deltaTime();
  if (dt <= 0) return;
  if (playing_) {
    playTime_ += dt;
    if (ratePerSecond > 0) {
      emitDebt_ += ratePerSecond * dt;
      // Whole particles only; the fraction carries over. 30 per second at 0.02 s gives 0.6, then
      // 1.2: none, then one with 0.2 left.
      int n = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(n);
      Emit(n);
    }
    if (!loop && playTime_ >= duration) playing_ = false;
  }
  const Vec3 g{0, -9.81f * gravityModifier, 0};
  // Clamped, so that a long step stops a particle instead of reversing it.
  const float damp = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + g * dt) * damp;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace tw
