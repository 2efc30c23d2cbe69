#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class WheelCollider;

/// Puts a wheel's mesh where its physics wheel is (suspension travel) and turns it with
/// the wheel's speed, each frame.
class WheelVisual : public Behaviour<WheelVisual> {
 public:
  Ref<GameObject> look;  ///< the wheel mesh, axle along its z

  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(look); }

 private:
  float spinDegrees_ = 0;
};

}  // namespace tw
