#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Quat.h"

namespace tw {

/// On each point body of a joint node: pinned while building, free in the test run, and
/// put back on its place when building resumes.
class RigidPoint : public Behaviour<RigidPoint> {
 public:
  Vec3 originalPos{};
  Quat originalRot{};
  bool Check = false;

  void Awake() override;
  void OnPlay();
  void OnSetup();
  void Kinematik();

 private:
  Routine SettleRotation();
};

}  // namespace tw
