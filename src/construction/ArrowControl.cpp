/*
 * Shows and hides the arrow through its renderers instead of deactivating the object, and can
 * destroy the "Start" and "End" children; a missing part is skipped.
 */
#include "construction/ArrowControl.h"

#include "construction/Tint.h"
#include "platform/engine/Engine.h"

namespace tw {

void ArrowControl::DestroyArrow() {
  for (const char* part : {"Start", "End"})
    if (Transform* t = transform().Find(part)) gameObject()->world().Destroy(t->gameObject());
}

void ArrowControl::OnArrow() {
  if (Arrow) Tint::SetRenderersEnabled(Arrow.get(), true);
}

void ArrowControl::OffArrow() {
  if (Arrow) Tint::SetRenderersEnabled(Arrow.get(), false);
}

}  // namespace tw
