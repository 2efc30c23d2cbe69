#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Nudges the joint nodes for an instant (a UI control's action): the hinge markers are sent
/// far behind the plane and the node container a little back, then both return after 0.1 s,
/// so every trigger on them is felt again from scratch.
class SnapMove : public Behaviour<SnapMove> {
 public:
  // ----- template -----
  Ref<GameObject> Snap;  ///< the joint-node container (found by name when empty)

  // ----- run-time state -----
  std::vector<Ref<GameObject>> Snap2;  ///< the hinge markers moved

  void Move();
  void VisitRefs(RefVisitor& v) override {
    v(Snap);
    for (auto& m : Snap2) v(m);
  }
  const MethodTable* Methods() const override;

 private:
  Routine MoveBack();
};

}  // namespace tw
