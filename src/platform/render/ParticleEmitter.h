#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Renderer.h"

namespace tw {

/// Short-lived coloured quads thrown out from the object (break dust, water splash).
/// Simulated in Update with game time, so it behaves the same headless; drawn as
/// camera-facing quads fading from startColor to endColor over their life.
class ParticleEmitter : public Behaviour<ParticleEmitter, Renderer> {
 public:
  // ----- settings -----
  int burstCount = 20;          ///< particles emitted by Play()
  float ratePerSecond = 0;      ///< continuous emission while playing
  float duration = 1;           ///< seconds a Play() emits at ratePerSecond
  bool loop = false;            ///< keep emitting after `duration`
  bool playOnAwake = false;
  float lifetime = 1.2f;        ///< seconds
  float startSpeedMin = 1.5f, startSpeedMax = 4;  ///< m/s
  float spreadAngle = 35;       ///< degrees around the object's +y axis
  float startSize = 0.15f;      ///< metres
  float endSize = 0.05f;
  Color startColor{0.55f, 0.5f, 0.45f, 1};
  Color endColor{0.55f, 0.5f, 0.45f, 0};
  float gravityModifier = 1;    ///< times 9.81 m/s² downward
  float drag = 0.5f;            ///< per second
  float shapeRadius = 0.1f;     ///< particles start within this sphere
  int maxParticles = 500;
  std::uint32_t seed = 12345;   ///< same seed, same spray (repeatable runs)

  struct Particle {
    Vec3 position, velocity;
    float age = 0, life = 1;
  };

  ParticleEmitter() { castShadows = false; }

  void Awake() override;
  void Update() override;

  /// Emits the burst and starts continuous emission for `duration`.
  void Play();
  void Stop() { playing_ = false; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Colour and size of a particle at its current age.
  Color ColorOf(const Particle& p) const { return Color::Lerp(startColor, endColor, p.age / p.life); }
  float SizeOf(const Particle& p) const { return startSize + (endSize - startSize) * (p.age / p.life); }

 private:
  float Random01();
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;
  std::uint32_t rng_ = 0;
};

}  // namespace tw
