#include "shared/LayerCollisions.h"

#include "platform/physics/PhysicsWorld.h"
#include "shared/Layers.h"

namespace tw {

void ConfigureLayerCollisions(PhysicsWorld& physics) {
  const int structure[] = {Layers::kRoadBeam, Layers::kBeam, Layers::kStructure, Layers::kJointPoint};
  for (int a : structure) {
    for (int b : structure) physics.IgnoreLayerCollision(a, b);
    physics.IgnoreLayerCollision(a, Layers::kTerrain);
  }
}

}  // namespace tw
