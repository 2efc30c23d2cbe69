#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class Adjust_Vehicle;

/// The tuning panel: break forces, the vehicles' mass and colour factors a designer tries on
/// the placed structure without editing the stage file. `Excute` applies the switched-on
/// ones. Drawn beside the developer's strip (--dev, F3), at the right of the screen.
class MaxBeamPowerEdit : public Behaviour<MaxBeamPowerEdit> {
 public:
  // ----- switches -----
  bool ChangeRoad = true, ChangeBeam1 = true, ChangeBeam2 = false, ChangeCable = false, ChangeHydro = false,
       ChangeHydroRev = false;
  bool Change_ChangeMassBridge = false, Change_ChangeMassVH = false;
  bool Mat_Color_1 = false, Mat_Color_2 = false;
  bool Change_SpeedVH = false;  ///< not applied (nor are the two speeds)

  // ----- values (taken from the stage controller at creation) -----
  float PowerRoad = 0, PowerBeam1 = 0, PowerBeam2 = 0, PowerCable = 0, PowerHydro = 0, PowerHydroRev = 0;  ///< N
  float Mass_BeamJoint = 0, Mass_SnaPoint = 0, Mass_Vehicle = 0;  ///< kg
  float Material1Color = 0, Material2Color = 0;
  float SpeedVH_PL1 = 0, SpeedVH_PL2 = 0;

  Ref<BridgeSetup> Setup;
  std::vector<Ref<GameObject>> gos;

  void Start() override;
  void OnGUI() override;
  /// Applies the panel to every placed beam, the stage and the vehicles.
  void Excute();
  void VisitRefs(RefVisitor& v) override {
    v(Setup);
    v(gos);
  }

 private:
  /// One row: its switch, its value with − and + (steps of 20 %); returns the row's bottom.
  float Row(float x, float y, const char* name, bool& on, float& value, const char* unit);
};

}  // namespace tw
