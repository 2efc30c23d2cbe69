#pragma once

namespace tw {

class Engine;

/// The first start's warm-up cover on the menu (hidden until the remote setting shows it):
/// the game's name, a stage picture, a line saying what happens and the 6 s bar.
void BuildWarmUpCover(Engine& engine);

/// The warmed scene's blocker and countdown lines, built only while a warm-up runs (other
/// openings of the gameplay scene, --run and --check among them, carry none of it).
void BuildWarmUpInStage(Engine& engine);

}  // namespace tw
