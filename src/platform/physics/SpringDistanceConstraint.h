#pragma once
#include <btBulletDynamicsCommon.h>

namespace tw {

/// Keeps the distance between two anchors within [min, max] with a spring and damper,
/// solved implicitly inside the constraint solver (a soft distance row), so stiff rams
/// stay stable where an explicit spring force would blow up. Inside the range widened by
/// `tolerance` it does nothing; outside it pulls (or pushes) toward the nearest end of the
/// range with spring × distance error + damper × rate.
class SpringDistanceConstraint : public btTypedConstraint {
 public:
  SpringDistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB);

  void Set(float spring, float damper, float minDistance, float maxDistance, float tolerance);
  float distance() const { return distance_; }

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

 private:
  btVector3 pivotA_, pivotB_;  // in each body's centre-of-mass frame
  float spring_ = 0, damper_ = 0, min_ = 0, max_ = 0, tolerance_ = 0;
  // Worked out in getInfo1 for getInfo2.
  float distance_ = 0;
  float target_ = 0;
  int side_ = 0;  // +1 stretched (pull), -1 compressed (push)
};

}  // namespace tw
