#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Shows the whole node mesh in the test run, or the halves that carry beams when the
/// node has the hinge mark.
class MeshControl : public Behaviour<MeshControl> {
 public:
  bool Half = false;
  Ref<GameObject> HalfKanan, HalfKiri, Full3D;

  void OnEnable() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    v(HalfKanan);
    v(HalfKiri);
    v(Full3D);
  }
};

}  // namespace tw
