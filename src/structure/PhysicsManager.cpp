/*
 * Pushes the solver iteration count and contact offset into the physics world, each behind its own
 * switch; without a physics world nothing happens.
 */
#include "structure/PhysicsManager.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace tw {

void PhysicsManager::Awake() {
  PhysicsWorld* physics = PhysicsWorld::Of(engine());
  if (physics && OverRidePhysics) physics->set_solverIterations(SolverIteration);
  if (physics && OverrideDefaultContactOffset) physics->set_defaultContactOffset(ContactOffset);
}

}  // namespace tw
