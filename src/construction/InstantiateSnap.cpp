/*
 * Lays out the joint nodes as children of this object, then has each anchor clear the node under
 * it. The nodes must exist before Find runs.
 */
#include "construction/InstantiateSnap.h"

#include "construction/DestroySnap.h"
#include "platform/engine/Engine.h"
#include "shared/Tags.h"

namespace tw {

void InstantiateSnap::Awake() {
  if (SnapointPrefabs) {
    World& world = gameObject()->world();
    // Both ends are included: width 2 and height 1 give 5 × 3 = 15 nodes.
    for (int r = -height; r <= height; ++r)
      for (int c = -width; c <= width; ++c)
        world.Instantiate(*SnapointPrefabs, Vec3(static_cast<float>(c), static_cast<float>(r), 0), Quat::Identity(),
                          &transform());
    for (Vec2 p : extraNodes) world.Instantiate(*SnapointPrefabs, Vec3(p.x, p.y, 0), Quat::Identity(), &transform());
  }
  Find();
}

void InstantiateSnap::Find() {
  Anchor = gameObject()->world().FindGameObjectsWithTag(Tags::kAnchorDelete);
  // Skips a DestroySnap that has already run and is awaiting removal.
  for (GameObject* anchor : Anchor)
    if (auto* d = anchor->GetComponent<DestroySnap>(); d && !d->destroy_pending()) d->Execute();
}

}  // namespace tw
