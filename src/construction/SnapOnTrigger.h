#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class SnapOff;

/// A joint node's 2D trigger: a beam end's "SnapOn" box coming in counts up on the node's
/// switch (SnapOff.Plus), going out counts down (SnapOff.Min).
class SnapOnTrigger : public Behaviour<SnapOnTrigger> {
 public:
  // ----- template -----
  Ref<SnapOff> Switch;

  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void VisitRefs(RefVisitor& v) override { v(Switch); }
};

}  // namespace tw
