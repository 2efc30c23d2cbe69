#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

class GameObject;

/// The procedural look of the building pieces: plain meshes in the game's palette.
namespace Looks {
constexpr Color kRoad{0.32f, 0.30f, 0.28f, 1};
constexpr Color kTimber{0.50f, 0.34f, 0.20f, 1};  ///< classic decks
constexpr Color kSteel1{0.55f, 0.58f, 0.62f, 1};
constexpr Color kSteel2{0.38f, 0.45f, 0.58f, 1};
constexpr Color kCable{0.85f, 0.80f, 0.55f, 1};
/// A rope's own tint, steel grey: dark enough to read on the sky and the grid, and neutral,
/// so that its load colour (white to red, multiplied in) reads as red.
constexpr Color kRope{0.50f, 0.50f, 0.54f, 1};
constexpr Color kHydraulic{0.85f, 0.55f, 0.15f, 1};
constexpr Color kRamRod{0.82f, 0.84f, 0.86f, 1};
constexpr Color kJointPoint{0.25f, 0.36f, 0.55f, 1};  // the pointer lights it white
constexpr Color kAnchor{0.85f, 0.20f, 0.15f, 1};
constexpr Color kNodeInUse{0.16f, 0.20f, 0.28f, 1};  ///< ring behind a node that carries beams
constexpr Color kPin{0.25f, 0.25f, 0.28f, 1};        ///< an anchor's pin in the test run
constexpr Color kTerrain{0.45f, 0.62f, 0.32f, 1};
constexpr Color kWater{0.18f, 0.42f, 0.68f, 1};

/// A unit box that follows its object's scale (beam bodies are scaled to their length).
void AddBox(GameObject* o, Color c, Vec3 size = {1, 1, 1});
void AddSphere(GameObject* o, Color c, float radius);
}  // namespace Looks

}  // namespace tw
