#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// A stage's physics overrides, applied at creation: the solver's iteration count and the
/// default contact offset of the shapes built afterwards.
class PhysicsManager : public Behaviour<PhysicsManager> {
 public:
  bool OverRidePhysics = false;
  int SolverIteration = 60;
  bool OverrideDefaultContactOffset = false;
  float ContactOffset = 0.01f;

  void Awake() override;
};

}  // namespace tw
