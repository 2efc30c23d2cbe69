#pragma once

namespace tw {

class Engine;

/// Builds the gameplay scene "Scene_Gameplay": the camera rig "CameraManager", the camera
/// table, the stage loader on "MapSceneManager", the sound objects under "Audio", the
/// light, and the screens' widgets that the stage controller drives (cost text, score
/// display, score bar, star display, over-budget warning).
void BuildGameplayScene(Engine& engine);

}  // namespace tw
