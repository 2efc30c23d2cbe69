#include "platform/physics/SpringDistanceConstraint.h"

#include <algorithm>

namespace tw {

SpringDistanceConstraint::SpringDistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA,
                                                   const btVector3& pivotB)
    : btTypedConstraint(D6_SPRING_2_CONSTRAINT_TYPE, a, b), pivotA_(pivotA), pivotB_(pivotB) {}

void SpringDistanceConstraint::Set(float spring, float damper, float minDistance, float maxDistance, float tolerance) {
  spring_ = std::max(spring, 0.0f);
  damper_ = std::max(damper, 0.0f);
  min_ = std::max(minDistance, 0.0f);
  max_ = std::max(maxDistance, min_);
  tolerance_ = std::max(tolerance, 0.0f);
}

void SpringDistanceConstraint::getInfo1(btConstraintInfo1* info) {
  btVector3 pa = m_rbA.getCenterOfMassTransform() * pivotA_;
  btVector3 pb = m_rbB.getCenterOfMassTransform() * pivotB_;
  distance_ = (pb - pa).length();
  side_ = 0;
  if (distance_ > max_ + tolerance_) {
    side_ = 1;
    target_ = max_;
  } else if (distance_ < min_ - tolerance_) {
    side_ = -1;
    target_ = min_;
  }
  bool active = side_ != 0 && distance_ > 1e-6f && (spring_ > 0 || damper_ > 0);
  info->m_numConstraintRows = active ? 1 : 0;
  info->nub = active ? 5 : 6;
}

void SpringDistanceConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  btVector3 pa = ta * pivotA_, pb = tb * pivotB_;
  btVector3 n = (pb - pa) / distance_;
  btVector3 ra = pa - ta.getOrigin(), rb = pb - tb.getOrigin();
  btVector3 raxn = ra.cross(n), rbxn = rb.cross(n);
  for (int i = 0; i < 3; ++i) {
    info->m_J1linearAxis[i] = -n[i];
    info->m_J1angularAxis[i] = -raxn[i];
    if (info->m_J2linearAxis) info->m_J2linearAxis[i] = n[i];
    info->m_J2angularAxis[i] = rbxn[i];
  }
  // Implicit spring-damper: the impulse that a spring of this stiffness and damping would
  // give over the step, taken against the row's own effective mass (a soft row solved
  // exactly for this row alone). The row is then pinned to that impulse, so the solver
  // applies it, keeps the other joints consistent with it and reports it as the load.
  float h = 1.0f / info->fps;
  float hk = h * spring_;
  float erp = hk / (hk + damper_);
  float invMass = m_rbA.getInvMass() + m_rbB.getInvMass() + raxn.dot(m_rbA.getInvInertiaTensorWorld() * raxn) +
                  rbxn.dot(m_rbB.getInvInertiaTensorWorld() * rbxn);
  float impulse = 0;
  if (invMass > 0) {
    float soft = 1.0f / (h * (hk + damper_));  // velocity error per unit impulse
    // Rate at the end of the step without this spring: include the forces (gravity) of the step.
    btVector3 va = m_rbA.getVelocityInLocalPoint(ra) + m_rbA.getTotalForce() * (m_rbA.getInvMass() * h);
    btVector3 vb = m_rbB.getVelocityInLocalPoint(rb) + m_rbB.getTotalForce() * (m_rbB.getInvMass() * h);
    float rate = n.dot(vb - va);
    float wanted = -info->fps * erp * (distance_ - target_);
    float mass = 1.0f / invMass;
    impulse = mass * (wanted - rate) / (1 + mass * soft);
  }
  // A stretched spring only pulls, a compressed one only pushes.
  impulse = side_ > 0 ? std::min(impulse, 0.0f) : std::max(impulse, 0.0f);
  info->m_constraintError[0] = 0;
  info->cfm[0] = 0;
  info->m_lowerLimit[0] = impulse;
  info->m_upperLimit[0] = impulse;
}

}  // namespace tw
