/*
 * Picks each frame which joint object of a beam end is active, from the stage's OnOff2 and the
 * side flags that PointDetectSnap3D records.
 */
#include "construction/PointStartTrig.h"

#include "construction/BridgeSetup.h"
#include "construction/PointDetectSnap3D.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

namespace tw {
namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void PointStartTrig::Start() {
  if (!ToOff) ToOff.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
}

void PointStartTrig::Update() {
  bool running = ToOff && ToOff->OnOff2;
  Show(joint2D, !running);
  // When neither side flag is set, a running stage shows none of the three joints.
  Show(joint3DKanan, running && Snap3D && Snap3D->RedTagKanan);
  Show(joint3DKiri, running && Snap3D && Snap3D->RedTagKiri);
  if (auto* mesh = gameObject()->GetComponent<MeshRenderer>()) mesh->set_enabled(false);
}

}  // namespace tw
