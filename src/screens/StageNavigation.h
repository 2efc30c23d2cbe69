#pragma once

namespace tw {

class Engine;

/// Where the stage screens' next, retry and menu buttons lead: each leaves the test run and
/// hands over to the stage loader on "MapSceneManager", which swaps stages behind its loading
/// screen (never inside the button's own click). Without a loader nothing happens.
namespace StageNavigation {
/// The stage after the current one (past the last stage, the first).
void LoadNextStage(Engine& engine);
/// The current stage again, rebuilt from its file (the player's beams are discarded).
void ReloadStage(Engine& engine);
/// The menu scene.
void LoadMenu(Engine& engine);
}  // namespace StageNavigation

}  // namespace tw
