#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The placement arrow of a beam ("ArrowBase"): follows the beam while it is drawn and
/// stays where the beam ended.
class ArrowControl : public Behaviour<ArrowControl> {
 public:
  Ref<GameObject> Arrow;  ///< the arrow sprite object

  void DestroyArrow();
  void OnArrow();
  void OffArrow();
  void NullAction() {}
  void VisitRefs(RefVisitor& v) override { v(Arrow); }
};

}  // namespace tw
