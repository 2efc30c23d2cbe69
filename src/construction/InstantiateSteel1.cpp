/*
 * Points both parts at Rend2's shared material, skipping any part not set.
 */
#include "construction/InstantiateSteel1.h"

namespace tw {

void InstantiateSteel1::Share() {
  if (!Rend2) return;
  for (Renderer* part : {Obj1.get(), Obj2.get()})
    if (part) part->set_sharedMaterial(Rend2->sharedMaterial);
}

}  // namespace tw
