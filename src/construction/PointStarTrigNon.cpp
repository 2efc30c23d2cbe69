/*
 * Shows joint2D unless the beam found at Start reads OnOff true, and keeps the point's own mesh
 * hidden; with no beam found, joint2D shows.
 */
#include "construction/PointStarTrigNon.h"

#include "construction/BridgeBeam.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

namespace tw {

void PointStarTrigNon::Start() { ToOff.Reset(gameObject()->world().FindObjectOfType<BridgeBeam>()); }

void PointStarTrigNon::Update() {
  bool show = !(ToOff && ToOff->OnOff);
  if (joint2D && joint2D->activeSelf() != show) joint2D->SetActive(show);
  if (auto* mesh = gameObject()->GetComponent<MeshRenderer>()) mesh->set_enabled(false);
}

}  // namespace tw
