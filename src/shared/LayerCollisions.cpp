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
  // Vehicles drive on the decks (end bodies, joint-point layer) and the terrain only: the
  // beams' span triggers and the node bodies have nothing to tell them.
  for (int l : {Layers::kRoadBeam, Layers::kBeam, Layers::kStructure}) physics.IgnoreLayerCollision(Layers::kVehicle, l);
  // The ship sails on the default layer; the probes hanging from the beams look for it alone.
  // So they never meet the Finish and Fall volumes (layer of their own): on a drawbridge the
  // probes sit inside the Fall volume all run, and nothing listens to that overlap.
  for (int l = 0; l < 32; ++l)
    if (l != Layers::kDefault) physics.IgnoreLayerCollision(Layers::kShipProbe, l);
}

}  // namespace tw
