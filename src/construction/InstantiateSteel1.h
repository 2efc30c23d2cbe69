#pragma once
#include "platform/engine/Component.h"
#include "platform/render/Renderer.h"

namespace tw {

/// On a girder look: its parts (`Obj1`, `Obj2`) draw with the material of its main renderer
/// `Rend2`, so one colour change (the load colour) reaches the whole girder.
class InstantiateSteel1 : public Behaviour<InstantiateSteel1> {
 public:
  // ----- template -----
  Ref<Renderer> Rend2, Obj1, Obj2;

  /// Gives the parts Rend2's material (at the first frame, and whenever Rend2's changes).
  void Share();
  void Start() override { Share(); }
  void VisitRefs(RefVisitor& v) override {
    v(Rend2);
    v(Obj1);
    v(Obj2);
  }
};

}  // namespace tw
