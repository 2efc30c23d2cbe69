#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Places the scene's stop target ("Directional Light", whose position the vehicles brake
/// at) where this stage wants its vehicles to stop. Only the light's position moves; its
/// rotation, which is what lights the scene, stays.
class StopTarget : public Behaviour<StopTarget> {
 public:
  void Awake() override;
};

}  // namespace tw
