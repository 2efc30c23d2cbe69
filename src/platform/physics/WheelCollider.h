#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Joint.h"

namespace tw {

class PhysicsWorld;
struct WheelImpl;

/// A ray-cast wheel with suspension on the nearest Rigidbody above it. The wheel rolls
/// along its object's forward axis (+z) and hangs down its -y axis from its object's
/// position (the top of the travel). The spring carries the wheel's share of the body's
/// weight (body mass / wheels on it) when the wheel sits at `targetPosition` of the travel
/// (0 = hanging fully out, 1 = fully in), plus spring × offset from there and damper × rate.
/// The tyre drives with motorTorque / radius and brakes with brakeTorque / radius (never
/// past a stop), grips sideways (never more than stops the slip in a step), each up to the
/// suspension load × stiffness; tyre forces act at the contact raised to the height of the
/// body's centre of mass, so they do not pitch or roll it. Rays skip the vehicle's own
/// colliders and all triggers.
class WheelCollider : public Component {
 public:
  WheelCollider() = default;
  WheelCollider(const WheelCollider& other);
  ~WheelCollider() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<WheelCollider>(*this); }

  // ----- configuration -----
  float mass = 20;                 ///< kg
  float radius = 0.5f;             ///< m
  float suspensionDistance = 0.3f; ///< travel, m
  /// spring N/m, damper N·s/m, targetPosition 0..1 along the travel (0.5 = middle).
  JointSpring suspensionSpring{35000, 4500, 0.5f};
  float forwardStiffness = 1;      ///< grip along the rolling direction
  float sidewaysStiffness = 1;     ///< grip across it
  /// The suspension and tyre forces push back on a dynamic body under the wheel (a deck
  /// then carries the vehicle's weight). Off: only the vehicle feels them.
  bool pushesGround = false;

  // ----- commands, each physics step -----
  float motorTorque = 0;           ///< N·m, + drives forward
  float brakeTorque = 0;           ///< N·m, >= 0
  float steerAngle = 0;            ///< degrees about the object's up axis

  // ----- state -----
  bool isGrounded() const;
  float rpm() const;               ///< wheel speed, revolutions per minute
  /// Centre and rotation of the wheel in the world after the last step (for the mesh).
  void GetWorldPose(Vec3& position, Quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;

  WheelImpl* impl() const { return impl_; }  ///< physics layer only

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  PhysicsWorld* world_ = nullptr;
  WheelImpl* impl_ = nullptr;
};

}  // namespace tw
