#pragma once

namespace tw {

class Component;
class Engine;

/// Where the stage screens' next, retry and menu buttons lead. Each leaves the test run and
/// asks the stage loader on "MapSceneManager"; a stage swap runs at the end of the frame, as
/// a routine of `caller` (a screen object that outlives stages), never inside the click.
namespace StageNavigation {
/// The stage after the current one (past the last stage with a file, the first); false,
/// and nothing changes, when there is none.
bool LoadNextStage(Component& caller);
/// The current stage again, rebuilt from its file (the player's beams are discarded).
bool ReloadStage(Component& caller);
/// The menu scene.
void LoadMenu(Engine& engine);
/// The index of the stage on screen, or -1.
int CurrentStageIndex(Engine& engine);
/// A stage file exists for this index.
bool HasStage(int index);
}  // namespace StageNavigation

}  // namespace tw
