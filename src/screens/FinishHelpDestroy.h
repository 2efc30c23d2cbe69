#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Bound to a control: takes its target off the screen for good (the authoring mode's help
/// strip is closed with it).
class FinishHelpDestroy : public Behaviour<FinishHelpDestroy> {
 public:
  // ----- template -----
  Ref<GameObject> TargetObj;

  void DestroyTarget();
  void VisitRefs(RefVisitor& v) override { v(TargetObj); }
  const MethodTable* Methods() const override;
};

}  // namespace tw
