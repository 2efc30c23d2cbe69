#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Tutorial step helper: watches the first placed beam and, once the player has deleted it,
/// tells the tutorial step on its parent ("DeleteInsideDone"), once.
class AnimDeleteBeam : public Behaviour<AnimDeleteBeam> {
 public:
  Ref<GameObject> BeamObj;
  bool isDone = false;

  void StartAnimDelete();
  void VisitRefs(RefVisitor& v) override { v(BeamObj); }
  const MethodTable* Methods() const override;

 private:
  Routine Watch();
};

}  // namespace tw
