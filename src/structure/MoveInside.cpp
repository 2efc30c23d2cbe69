#include "structure/MoveInside.h"

#include <algorithm>

#include "construction/BridgeBeam.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "structure/HydraulicComponent.h"
#include "structure/HydroStart.h"

namespace tw {

void MoveInside::Start() {
  // Its own ram, not the first of the scene: a stage with two rams has two pistons.
  for (Transform* t = transform().parent(); t && !suwo; t = t->parent()) suwo.Reset(t->gameObject()->GetComponent<BridgeBeam>());
  if (suwo && suwo->EndObj) suwo1.Reset(suwo->EndObj->GetComponent<HydraulicComponent>());
  Place();
}

void MoveInside::Update() {
  if (!suwo || !suwo1) return;
  if (suwo1->OnOff2) Travel(engine().clock().deltaTime());
  Place();
}

void MoveInside::OnDisable() {
  // Hidden with the ram's dressing when building resumes: the next run starts from rest.
  TotalY = 0;
  Place();
}

void MoveInside::Travel(float dt) {
  const HydraulicComponent& ram = *suwo1;
  const SpringJoint* spring = ram.Spring.get();
  const HydroStart* hydro = ram.ScriptHydro.get();
  if (!spring || !hydro || ram.IsBroken) return;  // a broken ram's piston stays where it is
  float length = suwo->Length;
  float reach = spring->maxDistance();
  // Out with the first stroke, no further than the piston's end marks on the sleeve...
  bool out = hydro->StartHydro && !ram.stopplus;
  bool room = ram.IsReversed ? reach > 0.7f * length : reach < 1.4f * length;
  if (out && room) TotalY += Increase * dt;
  // ...and back with the second, to where it started.
  if (hydro->Reversehydro && !ram.stopmin) TotalY = std::max(TotalY - Increase * dt, 0.0f);
}

void MoveInside::Place() {
  if (!suwo1) return;  // not found yet: the template put it at rest
  transform().set_localPosition({0, suwo1->IsReversed ? TotalY + kRestYReversed : kRestY - TotalY, kFrontZ});
}

}  // namespace tw
