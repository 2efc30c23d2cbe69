#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace tw {

/// The scene's sun: a directional light shining along its object's +z axis, with the
/// scene's ambient light (a sky colour from above and a ground colour from below) so the
/// sides of a low-poly scene that face away from the sun still read. The first enabled
/// light in the scene is used.
class Light : public Behaviour<Light> {
 public:
  // ----- settings -----
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  bool shadows = true;
  float shadowStrength = 0.6f;  ///< 0 = no darkening, 1 = only ambient in shadow
  Color ambientSky{0.55f, 0.62f, 0.72f, 1};
  Color ambientGround{0.32f, 0.30f, 0.27f, 1};
};

}  // namespace tw
