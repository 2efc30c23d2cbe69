#pragma once

namespace tw {

class Engine;

/// A small lit scene that shows what the renderer does: two banks of terrain over water,
/// a coloured truss of beams with a road deck, a rope, markers, a sign and a camera.
/// Shown by the window when the start scene has nothing in it.
void BuildShowcaseScene(Engine& engine);

}  // namespace tw
