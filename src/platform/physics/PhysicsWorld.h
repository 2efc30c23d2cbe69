#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/engine/EngineSystem.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace tw {

class Engine;
class Collider;
class Rigidbody;
class GameObject;
class Joint;
struct PhysicsWorldImpl;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  ///< the collider's body, or null when static
  GameObject* gameObject = nullptr;  ///< the collider's object
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

/// What OnCollisionEnter receives: the other collider and the impact.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{};
  Vec3 relativeVelocity{};
};

/// The 3D physics world on Bullet: bodies, colliders, joints, triggers, ray casts.
/// Added to the engine as a system; it steps once per fixed step.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine* engine);
  ~PhysicsWorld() override;

  /// The world of `engine` (null when physics is not installed).
  static PhysicsWorld* Of(Engine& engine);

  Vec3 gravity() const;
  void set_gravity(Vec3 g);
  /// Constraint solver iterations per step.
  int solverIterations() const;
  void set_solverIterations(int n);

  /// Whether colliders on layers a and b collide (symmetric; all on by default).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// First hit along the ray within `maxDistance` against colliders whose layer bit is in
  /// `layerMask` (triggers included, as they are on by default).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, std::uint32_t layerMask = ~0u) const;

  void FixedStep(float dt) override;

  PhysicsWorldImpl* impl() const { return impl_.get(); }  ///< physics layer only
  Engine& engine() const { return *engine_; }

 private:
  Engine* engine_;
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace tw
