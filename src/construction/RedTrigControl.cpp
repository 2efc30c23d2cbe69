/*
 * Toggles the hinge mark of the joint nodes lying at this object's position, using a node list
 * gathered on the first RedFire.
 */
#include "construction/RedTrigControl.h"

#include "construction/SnapControl.h"
#include "platform/engine/Engine.h"
#include "shared/Tags.h"

namespace tw {

void RedTrigControl::RedFire() {
  Position = transform().position();
  if (!taken_) {
    for (GameObject* node : gameObject()->world().FindGameObjectsWithTag(Tags::kNonSnap)) TargetObj.emplace_back(node);
    taken_ = true;
  }
  for (auto& node : TargetObj) {
    // A distance of exactly 0.1 still counts, and each node in range is toggled.
    if (!node || Vec3::Distance(node->transform().position(), Position) > 0.1f) continue;
    if (auto* snap = node->GetComponent<SnapControl>()) {
      if (snap->RedOn)
        snap->OffRed();
      else
        snap->OnRed();
    }
  }
}

}  // namespace tw
