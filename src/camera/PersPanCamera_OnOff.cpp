/*
 * Holds the stage camera's PerspectivePan disabled for as long as this component is enabled, and
 * enables it again in OnDisable; Awake has to find it first, as the other methods do nothing
 * without it.
 */
#include "camera/PersPanCamera_OnOff.h"

#include "camera/PerspectivePan.h"
#include "platform/engine/World.h"

namespace tw {

void PersPanCamera_OnOff::Awake() {
  Transform* t = &transform();
  // A chain shorter than three parents leaves t null, and the search by name takes over.
  for (int up = 0; up < 3 && t; ++up) t = t->parent();
  GameObject* cam = t ? t->gameObject() : nullptr;
  if (!cam || !cam->GetComponent<PerspectivePan>()) cam = gameObject()->world().FindIncludingInactive("Main Camera");
  MainCam.Reset(cam);
  if (cam) _PerPan.Reset(cam->GetComponent<PerspectivePan>());
}

void PersPanCamera_OnOff::OnEnable() {
  if (_PerPan) _PerPan->set_enabled(false);
}

void PersPanCamera_OnOff::Update() {
  if (_PerPan && _PerPan->enabled()) _PerPan->set_enabled(false);  // a camera move ending may re-enable it
}

void PersPanCamera_OnOff::OnDisable() {
  if (_PerPan) _PerPan->set_enabled(true);
}

}  // namespace tw
