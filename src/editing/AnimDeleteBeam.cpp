/*
 * Waits for the first beam in the container to vanish or be hidden, then reports the tutorial step
 * as done. StartAnimDelete picks the beam and starts Watch, which checks every 0.25 s. If there is
 * no beam at the first check, the step is done at once.
 */
#include "editing/AnimDeleteBeam.h"

#include "platform/engine/World.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* AnimDeleteBeam::Methods() const {
  static const MethodTable table = MakeMethods<AnimDeleteBeam>({{"StartAnimDelete", &AnimDeleteBeam::StartAnimDelete}});
  return &table;
}

void AnimDeleteBeam::StartAnimDelete() {
  BeamObj.Reset(ChildAt(gameObject()->world().Find(Names::kBridgeBeamsContainer), 0));
  StartCoroutine(Watch());
}

Routine AnimDeleteBeam::Watch() {
  // A beam hidden by delete mode counts as deleted: the player has done the step.
  while (!isDone) {
    GameObject* beam = BeamObj.get();
    if (!beam || !beam->activeSelf()) {
      // Only components whose table lists the method get the message.
      if (Transform* parent = transform().parent())
        for (auto& c : parent->gameObject()->components())
          if (const MethodTable* m = c->Methods(); m && m->count("DeleteInsideDone")) c->SendMessage("DeleteInsideDone");
      isDone = true;
      co_return;
    }
    co_await WaitForSeconds{0.25};
  }
}

}  // namespace tw
