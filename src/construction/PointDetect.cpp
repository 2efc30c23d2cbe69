/*
 * Shows or hides Obj1 as a tagged point touches or leaves this trigger, but only while building.
 * During a test run both handlers return early, so the marker keeps its last state.
 */
#include "construction/PointDetect.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"

namespace tw {

void PointDetect::Start() { Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>()); }

// Without a BridgeSetup the stage counts as building.
bool PointDetect::Building() const { return !Setup || !Setup->OnOff2; }

void PointDetect::OnTriggerStay2D(Collider2D& other) {
  if (!other.CompareTag(Tags::kDetectPoint) || !Building()) return;
  Check = true;
  if (Obj1) Obj1->SetActive(true);
}

void PointDetect::OnTriggerExit2D(Collider2D& other) {
  if (!other.CompareTag(Tags::kDetectPoint) || !Building()) return;
  Check = false;
  if (Obj1) Obj1->SetActive(false);
}

}  // namespace tw
