#pragma once

namespace tw {

class Engine;

/// The lesson's objects in the gameplay scene: "Tutorial_Control" with its step machine,
/// texts and locks, the intro panels, the pointer and the skip button; the lesson shows
/// itself only on the stage it is for.
namespace TutorialScene {
void Build(Engine& engine);
}

}  // namespace tw
