#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Quat.h"

namespace tw {

/// Keeps the world rotation it had when created, however its parent turns (a label that
/// stays upright on a swinging beam).
class GlobalRotation : public Behaviour<GlobalRotation> {
 public:
  void Awake() override { rotation_ = transform().rotation(); }
  void LateUpdate() override { transform().set_rotation(rotation_); }

 private:
  Quat rotation_ = Quat::Identity();
};

}  // namespace tw
