#pragma once

namespace tw {

class PhysicsWorld;

/// The game's layer collision matrix: the pieces of a structure never collide with each
/// other or with the terrain (decks overlap at their nodes and rest on the banks' edges);
/// vehicles collide with decks, terrain and each other, and pass the beams' span triggers.
void ConfigureLayerCollisions(PhysicsWorld& physics);

}  // namespace tw
