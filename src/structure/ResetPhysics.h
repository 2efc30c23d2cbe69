#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Quat.h"

namespace tw {

/// A pose snapshot of a body, restored when building resumes after a test run.
class ResetPhysics : public Behaviour<ResetPhysics> {
 public:
  Vec3 position{};
  Quat rotation{};

  void Awake() override { UpdatePosition(); }
  void UpdatePosition();
  /// Puts the object (and its body, velocities cleared) back on the snapshot.
  void Reset();
};

}  // namespace tw
