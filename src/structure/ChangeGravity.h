#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// A development helper: the G key raises the gravity's y by 1 each press; every frame the
/// gravity is (0, IncreaseG, 0).
class ChangeGravity : public Behaviour<ChangeGravity> {
 public:
  float IncreaseG = -9.81f;
  void Update() override;
};

}  // namespace tw
