#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// On a cable end body: when its joint breaks, the rope is hidden (a torn cable drops out).
class CableExplode : public Behaviour<CableExplode> {
 public:
  Ref<GameObject> LineObj;  ///< the test-run rope's object

  void OnJointBreak(float) override {
    if (LineObj) LineObj->SetActive(false);
  }
  void VisitRefs(RefVisitor& v) override { v(LineObj); }
};

}  // namespace tw
