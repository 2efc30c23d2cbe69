#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class HydraulicComponent;

/// A sliding part of a ram's dressing (the sleeve goes with the start end, the rod with the
/// other): it moves along the ram by the ram's half stroke, so that both stay on their ends.
/// The part is a child of the ram's middle body, whose local y spans the built length.
class FollowHydro : public Behaviour<FollowHydro> {
 public:
  // ----- template -----
  Ref<GameObject> Hydro;  ///< the end body carrying the ram's HydraulicComponent
  bool Inside = false;    ///< a part of the rod (moves the other way)
  bool Rev = false;       ///< a part of a reversed ram

  // ----- run-time state -----
  Ref<HydraulicComponent> HydroScript;
  float Length = 0;  ///< m, the part's shift from its building place along the ram

  void Awake() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(Hydro);
    v(HydroScript);
  }

 private:
  Vec3 rest_{};  // local position while building
};

}  // namespace tw
