/*
 * Copies the test-run flag into the canvas group every frame; the object itself is not
 * deactivated, so LateUpdate can show it again.
 */
#include "screens/ShowInTestRun.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace tw {

void ShowInTestRun::LateUpdate() {
  auto* group = gameObject()->GetComponent<CanvasGroup>();
  if (!group) return;
  bool run = BridgeSetup::Instance && BridgeSetup::Instance->OnOff2;
  group->alpha = run ? 1.0f : 0.0f;
  group->blocksRaycasts = group->interactable = run;
}

}  // namespace tw
