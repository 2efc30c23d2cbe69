#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// A weld to another body of the same beam without the delayed rebuild (templates bind
/// OnJoint/InSetup to their own events). FixedRoad2 is the same component under a second name.
class FixedRoad : public Behaviour<FixedRoad> {
 public:
  Ref<GameObject> TargetJoint;

  void OnJoint();
  void InSetup();
  void VisitRefs(RefVisitor& v) override { v(TargetJoint); }
  const MethodTable* Methods() const override;
};

class FixedRoad2 : public Behaviour<FixedRoad2, FixedRoad> {};

}  // namespace tw
