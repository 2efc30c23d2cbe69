#pragma once

namespace tw {

class Engine;
class World;

/// The gameplay scene's screens, in the names and child positions the game's components
/// look for: the read-out at the top ("6N_UIsetup", "CanvasButton", "TextCanvas"), the
/// building toolbar ("5N_TargetMoveSlowly2"), the display canvas "D_CanvasDisp" with its
/// failed (1), pause (2) and finish (3) panels, and "AnimPlay". The loading screen is the
/// stage loader's own canvas.
namespace StageScreens {
/// Before the test run's objects: they add their parts to these panels.
void Build(World& world);
/// After them: wires the hubs, the camera mover and the run-time canvas to what exists.
void Wire(Engine& engine);
}  // namespace StageScreens

}  // namespace tw
