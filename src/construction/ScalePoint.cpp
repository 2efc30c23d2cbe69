#include "construction/ScalePoint.h"

#include "camera/PerspectivePan.h"
#include "platform/engine/World.h"

namespace tw {

// Shrinks the point once, by the same amount on each axis: Increase 10 times IncreaseX 0.01 turns
// scale 1 into 0.9.
void ScalePoint::Start() {
  ScaleSource.Reset(gameObject()->world().FindObjectOfType<PerspectivePan>());
  if (!ScaleSource) return;
  float x = ScaleSource->Increase * IncreaseX;
  Vec3 s = transform().localScale();
  transform().set_localScale({s.x - x, s.y - x, s.z - x});
}

}  // namespace tw
