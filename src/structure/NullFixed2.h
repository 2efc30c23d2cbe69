#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class NullFixed;

/// On a joint node's clickable point: a double tap (two presses within `clickDelta`) on a
/// node carrying the hinge mark clears the mark's hold on the weld for the next runs.
class NullFixed2 : public Behaviour<NullFixed2> {
 public:
  // ----- template -----
  float clickDelta = 0.35f;   ///< s between the two taps
  Ref<GameObject> NullObjl;   ///< carries the node's NullFixed

  // ----- run-time state -----
  bool click = false;
  float clickTime = 0;  ///< s, real time of the first tap
  Ref<NullFixed> Null;

  void Awake() override;
  void OnPointerDown() override;
  void VisitRefs(RefVisitor& v) override {
    v(NullObjl);
    v(Null);
  }
};

}  // namespace tw
