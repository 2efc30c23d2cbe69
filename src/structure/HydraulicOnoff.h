#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"

namespace tw {

class BridgeBeam;

/// The look of a hydraulic ram: the flat building-time image while building; in the test
/// run the sleeve and rod, kept along the line between the ram's two end bodies. Also
/// the ship-hit colouring of the ram.
class HydraulicOnoff : public Behaviour<HydraulicOnoff> {
 public:
  // ----- template -----
  Ref<GameObject> Obj1, Obj2;  ///< inner parts (rod, rod eye); the first child carries the mesh
  Ref<GameObject> Obj3, Obj4;  ///< body parts (sleeve, sleeve eye)
  Ref<GameObject> Obj1off;     ///< the flat building-time image

  // ----- run-time state -----
  Color ColorBaseBody{}, ColorBaseInside{};  ///< recorded at creation
  bool InPlay = false;

  void OnExcuteHydro();
  void OffExcuteHydro();
  void ShipColorHydro();
  void ResetShipColorHydro();

  void Awake() override;
  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    for (Ref<GameObject>* r : {&Obj1, &Obj2, &Obj3, &Obj4, &Obj1off}) v(*r);
  }

 private:
  void ShowParts(bool run);
  void FollowEnds(BridgeBeam& beam);
};

}  // namespace tw
