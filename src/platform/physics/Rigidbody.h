#pragma once
#include <cstdint>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace tw {

class PhysicsWorld;
struct BodyImpl;

/// Per-axis locks of a rigid body (bit flags).
enum RigidbodyConstraints : std::uint32_t {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class RigidbodyInterpolation : std::uint8_t { None, Interpolate, Extrapolate };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// A rigid body on its object. The body's colliders are the enabled colliders on the same
/// object and on children that have no body of their own. Setters are batched: they take
/// effect before the next step, or at once when the body's live state is read or pushed
/// (velocity, forces, sleep, teleport); setting the value a setting already has does
/// nothing. Kinematic switching keeps the pose.
class Rigidbody : public Behaviour<Rigidbody> {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  // ----- configuration (copied with templates) -----
  float mass() const { return mass_; }                      ///< kg
  void set_mass(float kg);
  float drag() const { return drag_; }                      ///< linear damping, 1/s
  void set_drag(float d);
  float angularDrag() const { return angularDrag_; }        ///< angular damping, 1/s
  void set_angularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  void set_isKinematic(bool on);
  std::uint32_t constraints() const { return constraints_; }  ///< RigidbodyConstraints flags
  void set_constraints(std::uint32_t flags);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  /// Interpolate shows the body between its last two physics steps (smooth at any frame
  /// rate, a step behind); Extrapolate shows it ahead along its velocity.
  void set_interpolation(RigidbodyInterpolation i);
  /// Centre of mass in the body's local space; automatic (from the colliders) until set.
  Vec3 centerOfMass() const;
  void set_centerOfMass(Vec3 local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  // ----- run-time state -----
  Vec3 velocity() const;                 ///< m/s
  void set_velocity(Vec3 v);
  Vec3 angularVelocity() const;          ///< rad/s
  void set_angularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
  /// Moves the body to a pose now and clears its velocities (pose restore after a run).
  void Teleport(Vec3 position, Quat rotation);
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  BodyImpl* impl() const { return impl_; }  ///< physics layer only
  /// Counts every Rigidbody made or destroyed in the process: a lookup of the body above an
  /// object stays valid while this count and its world's re-parenting count stay the same.
  static std::uint64_t instanceChanges();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  std::uint32_t constraints_ = kFreezeNone;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  std::optional<Vec3> centerOfMass_;
  // Velocities asked for before the body joined the world.
  Vec3 pendingVelocity_{};
  Vec3 pendingAngularVelocity_{};
  PhysicsWorld* world_ = nullptr;
  BodyImpl* impl_ = nullptr;
};

}  // namespace tw
