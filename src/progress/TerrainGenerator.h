#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

/// Scenery: the hills far behind a stage, built from a height profile when the stage is
/// ready (the stage controller's InitLevel calls Generate). They carry no collider.
class TerrainGenerator : public Behaviour<TerrainGenerator> {
 public:
  // ----- template -----
  std::vector<Vec2> profile = DefaultProfile();  ///< (x, height) in metres, left to right
  float baseY = -12;     ///< m, where the hills' slab ends below
  float depth = 4;       ///< m, thickness along z
  float distance = 14;   ///< m behind the building plane
  Color color{0.52f, 0.66f, 0.46f, 1};

  // ----- run-time state -----
  bool generated = false;

  /// Builds the hills' mesh (once).
  void Generate();
  static std::vector<Vec2> DefaultProfile();
  const MethodTable* Methods() const override;
};

}  // namespace tw
