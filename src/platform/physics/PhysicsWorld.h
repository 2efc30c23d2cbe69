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
class WheelCollider;
class Physics2DWorld;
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

/// The 3D physics world on Bullet: bodies, colliders, joints, triggers, ray casts, wheels;
/// it also owns the 2D trigger world. Added to the engine as a system; it steps once per
/// fixed step, in this order:
///  1. settings, shapes and joints changed since the last step are applied;
///  2. kinematic bodies take their object's pose; a dynamic body whose transform was moved
///     by game code since the last step is teleported there (velocities cleared);
///  3. wheels apply suspension and tyre forces; the world steps by `dt`;
///  4. dynamic bodies write their world pose back to their objects;
///  5. joint loads are read; joints over their break force or torque are removed, their
///     component is destroyed at the end of the frame and OnJointBreak goes to the
///     components of the joint's object;
///  6. collision-enter and trigger enter/stay/exit calls go out, then the 2D world steps.
/// Layers: a collider's layer is its object's layer. A body's contacts are filtered by the
/// layer of the body's own object; ray casts filter each collider by its own layer.
/// Contacts (not triggers) need at least one dynamic body; trigger pairs need a body on
/// either side (kinematic counts). The layer matrix applies when pairs are formed: changing
/// it refreshes all pairs, changing an object's layer takes effect when its collider is
/// next enabled.
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// The most solver sweeps a step may take unless set; a step ends sooner once its joints
  /// are solved (docs/performance.md has the measurements).
  static constexpr int kDefaultSolverIterations = 60;

  explicit PhysicsWorld(Engine* engine);
  ~PhysicsWorld() override;

  /// The world of `engine` (null when physics is not installed).
  static PhysicsWorld* Of(Engine& engine);

  Vec3 gravity() const;
  void set_gravity(Vec3 g);
  /// Constraint solver iterations per step.
  int solverIterations() const;
  void set_solverIterations(int n);
  /// How far (m) outside a box its contacts begin: Bullet's collision margin of the box
  /// shapes built from now on (thin boxes keep at most half their thinnest side). 0.04 unless set.
  float defaultContactOffset() const;
  void set_defaultContactOffset(float metres);
  /// The members' elasticity: a breakable joint gives under load in proportion to this
  /// length (m; rad for torque) times its load over its break force (break torque); the
  /// stretch at rest is a few times that product. 0 (the default) holds joints rigid, and
  /// their forces follow statics; an unbreakable joint is always rigid. Rigid pins make a
  /// flat chain of beams between two fixed points (two halves of a span meeting at a pin,
  /// a deck hung from cables) carry its load by pulling itself straight, with forces
  /// without bound as it straightens; elastic members sag into their supports instead.
  float jointGive() const;
  void set_jointGive(float metres);

  /// Whether colliders on layers a and b collide (symmetric; all on by default).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// Whether two colliders meet (all on by default). It holds for the Bullet objects they
  /// sit on — a body's solid colliders share their body's, a weld group's bodies the group's
  /// — at once, pairs already touching included, until either object is rebuilt. Colliders
  /// not in the world are left as they are.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

  /// First hit along the ray within `maxDistance` against colliders whose layer bit is in
  /// `layerMask` (triggers included, as they are on by default).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, std::uint32_t layerMask = ~0u) const;

  void FixedStep(float dt) override;
  void AfterFixedSteps() override;

  /// Number of rigid bodies, joints and colliders in the world (diagnostics, benchmarks).
  int bodyCount() const;
  int jointCount() const;

  /// The 2D trigger world, stepped right after the 3D one.
  Physics2DWorld& world2D() const;

  // ----- used by the physics components (physics layer only) -----
  void RegisterBody(Rigidbody* body);
  void UnregisterBody(Rigidbody* body);
  /// Mass, kinematic flag, locks or drag changed: applied at the next Flush, in one batch.
  void BodySettingsChanged(Rigidbody* body);
  void BodyInterpolationChanged(Rigidbody* body);
  void RegisterCollider(Collider* collider);
  void UnregisterCollider(Collider* collider);
  void ColliderChanged(Collider* collider);
  void RegisterJoint(Joint* joint);
  void UnregisterJoint(Joint* joint);
  /// `rebuild`: anchors, axis or bodies changed; otherwise only spring or limit values.
  void JointChanged(Joint* joint, bool rebuild);
  void RegisterWheel(WheelCollider* wheel);
  void UnregisterWheel(WheelCollider* wheel);
  /// Applies pending shape, body and joint changes now (done before each step and query).
  void Flush() const;

  PhysicsWorldImpl* impl() const { return impl_.get(); }  ///< physics layer only
  Engine& engine() const { return *engine_; }

 private:
  Engine* engine_;
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace tw
