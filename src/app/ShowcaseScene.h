#pragma once

namespace tw {

class Engine;

/// A small lit scene that shows what the renderer does: two banks of terrain over water,
/// a coloured truss of beams with a road deck, a rope, markers, a sign and a camera.
/// Shown by the window when the start scene has nothing in it yet.
void BuildShowcaseScene(Engine& engine);

/// The showcase's screen buttons: "Play stage 1A" (into the gameplay scene) and a click sound.
void AddShowcaseButtons(Engine& engine);

}  // namespace tw
