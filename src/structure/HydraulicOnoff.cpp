/*
 * Switches a ram between its flat building image and its moving parts, and tints those parts when
 * the ship hits. OnExcuteHydro and OffExcuteHydro flip the visible set together with InPlay, which
 * lets LateUpdate align the middle body with the ends. The tint is undone from colours that Awake
 * samples, so Awake has to run before the first hit.
 */
#include "structure/HydraulicOnoff.h"

#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/Tint.h"
#include "platform/render/Renderer.h"
#include "shared/ChildAt.h"

namespace tw {
namespace {

constexpr Color kShipHit{0, 0, 77 / 255.0f, 1};

void SetPartColor(const Ref<GameObject>& part, Color c) {
  if (GameObject* mesh = ChildAt(part.get(), 0)) Tint::Set(mesh, c);
}

void SetSpecColor(const Ref<GameObject>& part, Color c) {
  if (GameObject* mesh = ChildAt(part.get(), 0))
    if (auto* r = mesh->GetComponent<Renderer>()) r->material().SetColor("_SpecColor", c);
}

}  // namespace

void HydraulicOnoff::Awake() {
  // One part is sampled for each pair: Obj4 supplies the colour later restored to Obj3 and Obj4,
  // Obj1 the one for Obj1 and Obj2.
  if (GameObject* body = ChildAt(Obj4.get(), 0)) ColorBaseBody = Tint::Get(body);
  if (GameObject* inside = ChildAt(Obj1.get(), 0)) ColorBaseInside = Tint::Get(inside);
}

void HydraulicOnoff::ShowParts(bool run) {
  for (auto* part : {&Obj1, &Obj2, &Obj3, &Obj4})
    if (*part) (*part)->SetActive(run);
  if (Obj1off) Obj1off->SetActive(!run);
}

void HydraulicOnoff::OnExcuteHydro() {
  ShowParts(true);
  InPlay = true;
}

void HydraulicOnoff::OffExcuteHydro() {
  ShowParts(false);
  InPlay = false;
}

void HydraulicOnoff::ShipColorHydro() {
  for (auto* part : {&Obj1, &Obj2, &Obj3, &Obj4}) SetPartColor(*part, kShipHit);
  SetSpecColor(Obj1, {0, 0, 0, 1});
  SetSpecColor(Obj2, {0, 0, 0, 1});
}

void HydraulicOnoff::ResetShipColorHydro() {
  SetPartColor(Obj1, ColorBaseInside);
  SetPartColor(Obj2, ColorBaseInside);
  SetPartColor(Obj3, ColorBaseBody);
  SetPartColor(Obj4, ColorBaseBody);
  SetSpecColor(Obj1, {1, 1, 1, 1});
  SetSpecColor(Obj2, {1, 1, 1, 1});
}

void HydraulicOnoff::LateUpdate() {
  if (!InPlay) return;
  if (auto* beam = gameObject()->GetComponent<BridgeBeam>()) FollowEnds(*beam);
}

void HydraulicOnoff::FollowEnds(BridgeBeam& beam) {
  // The ram's middle body carries no joint: in the test run it is kept on the line between
  // the two end bodies, at the built length, and the sleeve and rod slide along it.
  if (!beam.BeamObj || !beam.StartObj || !beam.EndObj) return;
  Vec3 s = beam.StartObj->transform().position();
  Vec3 e = beam.EndObj->transform().position();
  Vec3 d = e - s;
  Transform& body = beam.BeamObj->transform();
  body.set_position(s + d * 0.5f);
  // The factor turns radians into degrees, and the added 90 lays the body's local y axis along the
  // line. Ends at (0, 0) and (4, 0) give the centre (2, 0) and a rotation of 90 degrees.
  body.set_rotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f + 90.0f));
}

}  // namespace tw
