/*
 * Rewrites the whole gravity vector every frame, so a value set elsewhere lasts only until the
 * next Update; one key press takes -9.81 to -8.81.
 */
#include "structure/ChangeGravity.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace tw {

void ChangeGravity::Update() {
  if (engine().input().GetKeyDown(KeyCode::G)) IncreaseG += 1;
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) physics->set_gravity({0, IncreaseG, 0});
}

}  // namespace tw
