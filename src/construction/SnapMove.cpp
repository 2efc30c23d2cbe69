/*
 * Shifts the hinge markers and the node container along z, then lets a coroutine put them back at
 * local zero.
 */
#include "construction/SnapMove.h"

#include "platform/engine/World.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* SnapMove::Methods() const {
  static const MethodTable table = MakeMethods<SnapMove>({{"Move", &SnapMove::Move}});
  return &table;
}

void SnapMove::Move() {
  World& world = gameObject()->world();
  Snap2.clear();
  for (GameObject* marker : world.FindGameObjectsWithTag(Tags::kTrigTag)) {
    marker->transform().set_localPosition({0, 0, -32});
    Snap2.emplace_back(marker);
  }
  if (!Snap) Snap.Reset(world.Find(Names::kSnapPoints));
  if (Snap) Snap->transform().set_localPosition({0, 0, 0.8f});
  StartCoroutine(MoveBack());
}

Routine SnapMove::MoveBack() {
  // A second Move during this wait refills Snap2, and the earlier coroutine then returns the new
  // list at its own time.
  co_await WaitForSeconds{0.1f};
  if (Snap) Snap->transform().set_localPosition({0, 0, 0});
  for (auto& marker : Snap2)
    if (marker) marker->transform().set_localPosition({0, 0, 0});
}

}  // namespace tw
