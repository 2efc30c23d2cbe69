#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// A stage's physics overrides, applied at creation: the solver's iteration count (and the
/// contact offset, which this physics layer does not use).
class PhysicsManager : public Behaviour<PhysicsManager> {
 public:
  bool OverRidePhysics = false;
  int SolverIteration = 60;
  bool OverrideDefaultContactOffset = false;
  float ContactOffset = 0.01f;

  void Awake() override;
};

}  // namespace tw
