#include "structure/MaxBeamPowerEdit.h"

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "platform/engine/World.h"
#include "shared/Tags.h"
#include "structure/MaterialSteel1.h"
#include "testrun/Adjust_Vehicle.h"

namespace tw {

void MaxBeamPowerEdit::Start() {
  Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  BridgeSetup* s = Setup.get();
  if (!s) return;
  PowerRoad = s->MaxPowerRoad;
  PowerBeam1 = s->MaxPowerBeam1;
  PowerBeam2 = s->MaxPowerBeam2;
  PowerCable = s->MaxPowerCable;
  PowerHydro = s->MaxPowerHydro;
  PowerHydroRev = s->RevMaxPowerHydro;
  Mass_Vehicle = s->MassVehicle;
  Material1Color = s->ColorMultiSteel1;
  Material2Color = s->ColorMultiSteel2;
  Mass_BeamJoint = s->MassPoint_OnJointBeams;
  Mass_SnaPoint = s->Mass_SnapPoints;
}

void MaxBeamPowerEdit::Excute() {
  World& world = gameObject()->world();
  gos.clear();
  for (GameObject* o : world.FindGameObjectsWithTag(Tags::kBBeam)) gos.emplace_back(o);
  for (auto& o : gos) {
    auto* beam = o ? o->GetComponent<BridgeBeam>() : nullptr;
    if (!beam) continue;
    const std::pair<bool, float> rules[] = {
        {ChangeRoad && beam->Road, PowerRoad},         {ChangeBeam1 && beam->Steel1, PowerBeam1},
        {ChangeBeam2 && beam->Steel2, PowerBeam2},     {ChangeCable && beam->CableBeam, PowerCable},
        {ChangeHydro && beam->Hydraulic, PowerHydro},  {ChangeHydroRev && beam->RevHydraulic, PowerHydroRev},
    };
    for (auto [applies, force] : rules)
      if (applies) beam->SetCheckerForce(force);
    if (Change_ChangeMassBridge) {
      beam->MassMultiplier = Mass_BeamJoint;
      beam->Change_Mass_Joint();
    }
  }
  if (Change_ChangeMassBridge && Setup) Setup->Mass_SnapPoints = Mass_SnaPoint;
  if (Change_ChangeMassVH)
    for (auto* vehicle : world.FindObjectsOfType<Adjust_Vehicle>(true)) {
      vehicle->Mass = Mass_Vehicle;
      vehicle->AdjustVehicle();
    }
  for (auto* steel : world.FindObjectsOfType<MaterialSteel1>(true)) {
    if (steel->Steel2 && Mat_Color_2) steel->ColorMultiplier = Material2Color;
    if (!steel->Steel2 && Mat_Color_1) steel->ColorMultiplier = Material1Color;
  }
}

}  // namespace tw
