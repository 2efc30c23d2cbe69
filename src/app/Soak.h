#pragma once

namespace tw {

class Engine;

/// The soak: in one process, `cycles` times in turn on 1A, 1B and 1C — swap to the stage in
/// the running gameplay scene, draw its shipped solution, run the test for two game seconds with
/// the vehicle driving, and reset to building. Checks that nothing is left over (scene objects,
/// bodies and joints after each reset equal the first reset of that stage) and that resident
/// memory after the last cycle stays within 10 % of the tenth. Prints one JSON line; 0 when both
/// hold, 1 otherwise.
int RunSoak(Engine& engine, int cycles);

}  // namespace tw
