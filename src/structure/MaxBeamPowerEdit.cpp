/*
 * A tuning panel for break forces, load colours and masses. Start copies the stage's current
 * values into editable fields, OnGUI changes those fields and their switches, and nothing reaches
 * the bridge until the button calls Excute. Excute then writes the values whose switch is on to
 * the beams, vehicles and steel colours found in the scene at that moment, so beams placed later
 * need another press.
 */
#include "structure/MaxBeamPowerEdit.h"

#include "construction/BridgeBeam.h"
#include "construction/BridgeBuilderGUI.h"
#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/gui/Gui.h"
#include "shared/Tags.h"
#include "structure/MaterialSteel1.h"
#include "platform/physics/Rigidbody.h"
#include "testrun/Adjust_Vehicle.h"
#include "testrun/Trailer_Whell.h"

namespace tw {

void MaxBeamPowerEdit::Start() {
  Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  BridgeSetup* s = Setup.get();
  // Without a stage the fields keep their initial values.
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
    // Pairs a condition with the force to set: the panel's switch and the beam's kind must both
    // hold. A beam that meets several conditions gets one call for each, in table order.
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
  if (Change_ChangeMassVH) {
    for (auto* vehicle : world.FindObjectsOfType<Adjust_Vehicle>(true)) {
      vehicle->Mass = Mass_Vehicle;
      vehicle->AdjustVehicle();
    }
    // Only one trailer is looked up, and its body takes the mass directly, while each vehicle
    // above applies its own through AdjustVehicle.
    if (auto* trailer = world.FindObjectOfType<Trailer_Whell>())
      if (auto* body = trailer->gameObject()->GetComponent<Rigidbody>()) body->set_mass(Mass_Vehicle);
  }
  // The new multiplier shows at the beam's next colour update in a test run. A steel beam whose
  // Start runs later takes the stage's own multiplier again.
  for (auto* steel : world.FindObjectsOfType<MaterialSteel1>(true)) {
    if (steel->Steel2 && Mat_Color_2) steel->ColorMultiplier = Material2Color;
    if (!steel->Steel2 && Mat_Color_1) steel->ColorMultiplier = Material1Color;
  }
}

}  // namespace tw

namespace tw {

namespace {
constexpr float kRowHeight = 22, kPanelWidth = 400;
}  // namespace

// Draws one line of the panel and edits its switch and value in place. It returns the y of the
// next line, so the calls in OnGUI stack by passing y along.
float MaxBeamPowerEdit::Row(float x, float y, const char* name, bool& on, float& value, const char* unit) {
  on = Gui::Toggle({x, y, 150, kRowHeight - 2}, on, name);
  char text[48];
  // Factors, marked by the unit x, show three significant digits; newtons and kilograms are
  // rounded to whole numbers.
  std::snprintf(text, sizeof text, unit[0] == 'x' ? "%.3g %s" : "%.0f %s", static_cast<double>(value), unit);
  Gui::Label({x + 155, y + 2, 130, kRowHeight - 2}, text);
  // The two steps undo each other: 1000 goes to 1250 and back to 1000. A value of 0 stays 0, since
  // both steps multiply.
  if (Gui::Button({x + 290, y, 40, kRowHeight - 2}, "-")) value *= 0.8f;
  if (Gui::Button({x + 335, y, 40, kRowHeight - 2}, "+")) value *= 1.25f;
  return y + kRowHeight;
}

void MaxBeamPowerEdit::OnGUI() {
  if (!BridgeBuilderGUI::showStrip) return;
  float x = static_cast<float>(engine().screen().width) - kPanelWidth - 10, y = 374;
  // The height has to grow with the rows: 26 for the title, nine rows of 22 and 24 for the button
  // make 248 of the 256 available.
  Gui::Box({x, y, kPanelWidth, 11 * kRowHeight + 14}, "Tuning: break forces, colours, vehicle");
  x += 12;
  y += kRowHeight + 4;
  y = Row(x, y, "Road", ChangeRoad, PowerRoad, "N");
  y = Row(x, y, "Steel 1", ChangeBeam1, PowerBeam1, "N");
  y = Row(x, y, "Steel 2", ChangeBeam2, PowerBeam2, "N");
  y = Row(x, y, "Cable", ChangeCable, PowerCable, "N");
  y = Row(x, y, "Ram", ChangeHydro, PowerHydro, "N");
  y = Row(x, y, "Reverse ram", ChangeHydroRev, PowerHydroRev, "N");
  y = Row(x, y, "Steel 1 colour", Mat_Color_1, Material1Color, "x");
  y = Row(x, y, "Steel 2 colour", Mat_Color_2, Material2Color, "x");
  y = Row(x, y, "Vehicle mass", Change_ChangeMassVH, Mass_Vehicle, "kg");
  if (Gui::Button({x, y + 2, 150, kRowHeight}, "Apply to the bridge")) Excute();
}

}  // namespace tw
