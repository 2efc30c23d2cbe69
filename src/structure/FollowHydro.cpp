#include "structure/FollowHydro.h"

#include <algorithm>

#include "structure/HydraulicComponent.h"

namespace tw {

void FollowHydro::Awake() {
  rest_ = transform().localPosition();
  if (Hydro) HydroScript.Reset(Hydro->GetComponent<HydraulicComponent>());
}

void FollowHydro::Update() {
  if (!HydroScript) return;
  // Each end moves half the stroke from the middle; the sleeve's side (the start end) is
  // local +y of the middle body. The parent's y scale is the built length.
  Length = HydroScript->Penambahan * (Inside ? -1.0f : 1.0f);
  Transform* parent = transform().parent();
  float scaleY = parent ? std::max(parent->localScale().y, 0.01f) : 1.0f;
  transform().set_localPosition(rest_ + Vec3{0, Length / scaleY, 0});
}

}  // namespace tw
