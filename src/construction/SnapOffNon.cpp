/*
 * Counts SnapOn contacts while the stage is not running and has Trigger show or hide the node's
 * objects and set its tag to match. An anchor contact destroys the object at any stage.
 */
#include "construction/SnapOffNon.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"

namespace tw {

void SnapOffNon::Start() { Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>()); }

void SnapOffNon::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag(Tags::kAnchor)) {
    gameObject()->world().Destroy(gameObject());
    return;
  }
  if (other.CompareTag(Tags::kSnapOn) && Setup && !Setup->OnOff2) {
    ++inTrigger;
    Trigger();
  }
}

void SnapOffNon::OnTriggerExit2D(Collider2D& other) {
  if (other.CompareTag(Tags::kSnapOn) && Setup && !Setup->OnOff2) {
    --inTrigger;
    Trigger();
  }
}

void SnapOffNon::Trigger() {
  // Two ends touching and one leaving gives 1, still used; at 0 the three objects hide and the
  // node is tagged free.
  bool used = inTrigger > 0;
  for (const Ref<GameObject>* o : {&Obj3D, &Snap1, &Delete})
    if (*o) (*o)->SetActive(used);
  if (!used && Snap1) Snap1->set_tag(Tags::kDetectPoint);
  gameObject()->set_tag(used ? Tags::kUntagged : Tags::kNonSnap);
}

}  // namespace tw
