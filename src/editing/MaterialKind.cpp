/*
 * Answers the material panel's questions about a kind: its name, whether the stage offers it, what
 * it costs per metre, and which controller call selects it. Nothing is kept here; the answers come
 * from the kind and the BridgeSetup passed in, and Select changes state only through that
 * controller.
 */
#include "editing/MaterialKind.h"

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"

namespace tw {

const char* Materials::DisplayName(MaterialKind kind) {
  switch (kind) {
    case MaterialKind::Road: return "Road deck";
    case MaterialKind::Steel1: return "Steel";
    case MaterialKind::Steel2: return "Strong steel";
    case MaterialKind::Cable: return "Cable";
    case MaterialKind::Hydraulic: return "Hydraulic ram";
    case MaterialKind::RevHydraulic: return "Reverse ram";
    case MaterialKind::Unlock: return "Hinge tool";
  }
  // Reached only with a value outside the enumeration, because each kind returns inside the
  // switch.
  return "";
}

bool Materials::IsOffered(const BridgeSetup& stage, MaterialKind kind) {
  switch (kind) {
    case MaterialKind::Road:
    case MaterialKind::Steel1: return true;
    case MaterialKind::Steel2: return stage.Beam2Map;
    case MaterialKind::Cable: return stage.CableMap;
    case MaterialKind::Hydraulic:
    case MaterialKind::RevHydraulic:
    case MaterialKind::Unlock: return stage.HydraulicMap;
  }
  return false;
}

namespace {
// The hinge tool shares the last return with the reversed ram, so PricePerMetre has to turn it
// away before calling this.
const Ref<GameObject>& TemplateOf(const BridgeSetup& s, MaterialKind kind) {
  switch (kind) {
    case MaterialKind::Road: return s.BridgeBeamPrefab1;
    case MaterialKind::Steel1: return s.BridgeBeamPrefab2;
    case MaterialKind::Steel2: return s.BridgeBeamPrefab3;
    case MaterialKind::Cable: return s.BridgeBeamPrefab4;
    case MaterialKind::Hydraulic: return s.BridgeBeamPrefab5;
    case MaterialKind::RevHydraulic:
    case MaterialKind::Unlock: break;
  }
  return s.BridgeBeamPrefab6;
}
}  // namespace

std::optional<float> Materials::PricePerMetre(const BridgeSetup& stage, MaterialKind kind) {
  if (kind == MaterialKind::Unlock) return std::nullopt;
  const Ref<GameObject>& prefab = TemplateOf(stage, kind);
  auto* beam = prefab ? prefab->GetComponent<BridgeBeam>() : nullptr;
  // A template that is unset or has no BridgeBeam gives no price at all, which callers can tell
  // apart from a price of zero.
  if (!beam) return std::nullopt;
  return beam->PriceOnMap(stage.NumberMap);  // the price the beam will charge
}

void Materials::Select(BridgeSetup& s, MaterialKind kind) {
  switch (kind) {
    case MaterialKind::Road: s.ChangeRoad(); break;
    case MaterialKind::Steel1: s.ChangeSteel1(); break;
    case MaterialKind::Steel2: s.ChangeSteel2(); break;
    case MaterialKind::Cable: s.ChangeCable(); break;
    case MaterialKind::Hydraulic: s.Hydraulic(); break;
    case MaterialKind::RevHydraulic: s.RevHydraulic(); break;
    case MaterialKind::Unlock: s.LockUnlock(); break;
  }
}

MaterialKind Materials::Selected(const BridgeSetup& s) {
  // The first flag found set wins, so the hinge tool takes precedence over a beam kind. Road has
  // no test of its own: it is the answer when none of these flags is set.
  if (s.Unlock) return MaterialKind::Unlock;
  if (s._steel1) return MaterialKind::Steel1;
  if (s._steel2) return MaterialKind::Steel2;
  if (s._cable) return MaterialKind::Cable;
  if (s._hydra) return MaterialKind::Hydraulic;
  if (s._revHydra) return MaterialKind::RevHydraulic;
  return MaterialKind::Road;
}

}  // namespace tw
