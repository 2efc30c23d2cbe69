#pragma once

namespace tw {

class Engine;

/// Builds the gameplay scene "Scene_Gameplay": the camera rig "CameraManager", the camera
/// table, the stage loader on "MapSceneManager", the sound objects under "Audio", the
/// light, and the stage screens (read-out, toolbar, failed, pause, finish and loading panels).
void BuildGameplayScene(Engine& engine);

}  // namespace tw
