/*
 * Destroys the tagged joint nodes within 0.1 m of this object, then removes itself.
 */
#include "construction/DestroySnap.h"

#include "platform/engine/Engine.h"
#include "shared/Tags.h"

namespace tw {

void DestroySnap::Execute() {
  World& world = gameObject()->world();
  Position = transform().position();
  if (!taken_) {
    for (GameObject* node : world.FindGameObjectsWithTag(Tags::kNonSnap)) TargetObj.emplace_back(node);
    taken_ = true;
  }
  for (auto& node : TargetObj)
    if (node && Vec3::Distance(node->transform().position(), Position) <= 0.1f) world.Destroy(node.get());
  // Only this component goes; the object carrying it stays.
  world.Destroy(this);
}

}  // namespace tw
