#pragma once
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace tw::test {

/// An engine with only the physics world installed: for components that need bodies and
/// joints but no stage.
struct PhysicsEngine {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  World& world = engine.world();
};

}  // namespace tw::test
