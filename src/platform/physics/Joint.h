#pragma once
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/math/Vec3.h"

namespace tw {

class Rigidbody;
class PhysicsWorld;
struct JointImpl;

/// Spring of a hinge: pulls toward `targetPosition` degrees.
struct JointSpring {
  float spring = 0;          ///< N·m per radian of angle error
  float damper = 0;          ///< N·m·s per radian
  float targetPosition = 0;  ///< degrees
};

/// Angle limits of a hinge, degrees.
struct JointLimits {
  float min = 0;
  float max = 0;
};

/// Base of the joints. A joint sits on an object with a Rigidbody and ties it to
/// `connectedBody` (or to the world when that is empty). It breaks when the force it
/// carries exceeds `breakForce` or its torque exceeds `breakTorque` (N and N·m; infinity =
/// never); the check is on the magnitude, so the direction of the load does not matter.
/// A broken joint is removed after the step and OnJointBreak(force) is called on the
/// components of its object.
class Joint : public Component {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Joint() = default;
  Joint(const Joint& other);
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void set_connectedBody(Rigidbody* body);
  /// Anchor in this body's local space.
  Vec3 anchor() const { return anchor_; }
  void set_anchor(Vec3 a);
  /// Axis in this body's local space (hinge axis; unused by fixed joints).
  Vec3 axis() const { return axis_; }
  void set_axis(Vec3 a);
  /// When on, the connected anchor is placed where `anchor` is at creation.
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void set_autoConfigureConnectedAnchor(bool on);
  Vec3 connectedAnchor() const { return connectedAnchor_; }
  void set_connectedAnchor(Vec3 a);
  float breakForce() const { return breakForce_; }
  void set_breakForce(float f) { breakForce_ = f; SettingsChanged(); }
  float breakTorque() const { return breakTorque_; }
  void set_breakTorque(float t) { breakTorque_ = t; SettingsChanged(); }
  bool enableCollision() const { return enableCollision_; }
  void set_enableCollision(bool on);

  /// Force and torque the joint applied on this body in the last step (world space).
  Vec3 currentForce() const;
  Vec3 currentTorque() const;
  bool broken() const { return broken_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(connectedBody_); }

  JointImpl* impl() const { return impl_; }  ///< physics layer only
  /// Rebuilds the constraint after a setting changed.
  void SettingsChanged();

 protected:
  Ref<Rigidbody> connectedBody_;
  Vec3 anchor_{};
  Vec3 axis_{1, 0, 0};
  bool autoConnectedAnchor_ = true;
  Vec3 connectedAnchor_{};
  float breakForce_ = kInfinity;
  float breakTorque_ = kInfinity;
  bool enableCollision_ = false;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  bool broken_ = false;
  PhysicsWorld* world_ = nullptr;
  JointImpl* impl_ = nullptr;
};

/// Holds the two bodies in their relative pose.
class FixedJoint : public Behaviour<FixedJoint, Joint> {};

/// Lets the two bodies turn about `axis` through `anchor`.
class HingeJoint : public Behaviour<HingeJoint, Joint> {
 public:
  bool useSpring() const { return useSpring_; }
  void set_useSpring(bool on) { useSpring_ = on; SettingsChanged(); }
  JointSpring spring() const { return spring_; }
  void set_spring(JointSpring s) { spring_ = s; SettingsChanged(); }
  bool useLimits() const { return useLimits_; }
  void set_useLimits(bool on) { useLimits_ = on; SettingsChanged(); }
  JointLimits limits() const { return limits_; }
  void set_limits(JointLimits l) { limits_ = l; SettingsChanged(); }
  /// Current angle about the axis, degrees.
  float angle() const;

 private:
  bool useSpring_ = false;
  JointSpring spring_{};
  bool useLimits_ = false;
  JointLimits limits_{};
};

/// Keeps the anchors between `minDistance` and `maxDistance` (+ `tolerance`) with a spring.
class SpringJoint : public Behaviour<SpringJoint, Joint> {
 public:
  float spring() const { return spring_; }          ///< N/m
  void set_spring(float k) { spring_ = k; SettingsChanged(); }
  float damper() const { return damper_; }          ///< N·s/m
  void set_damper(float d) { damper_ = d; SettingsChanged(); }
  float minDistance() const { return minDistance_; }
  void set_minDistance(float d) { minDistance_ = d; SettingsChanged(); }
  float maxDistance() const { return maxDistance_; }
  void set_maxDistance(float d) { maxDistance_ = d; SettingsChanged(); }
  float tolerance() const { return tolerance_; }
  void set_tolerance(float t) { tolerance_ = t; SettingsChanged(); }

 private:
  float spring_ = 10;
  float damper_ = 0.2f;
  float minDistance_ = 0;
  float maxDistance_ = 0;
  float tolerance_ = 0.025f;
};

}  // namespace tw
