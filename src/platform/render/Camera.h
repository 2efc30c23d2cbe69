#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace tw {

class Engine;

/// A perspective camera looking down its object's +z axis. Works without a window:
/// screen points map onto the engine's Screen (a virtual viewport when headless).
/// Screen points are pixels with the origin at the bottom left.
class Camera : public Behaviour<Camera> {
 public:
  float fieldOfView = 60;     ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  int depth = 0;              ///< cameras draw in increasing depth
  /// The sky behind the scene: a vertical gradient from the top to the bottom of the screen.
  /// Cameras after the first (by depth) draw over the first one's picture when clearSky is off.
  Color backgroundTop{0.42f, 0.64f, 0.86f, 1};
  Color backgroundBottom{0.84f, 0.91f, 0.96f, 1};
  bool clearSky = true;

  /// The camera of the object tagged "MainCamera" (first active and enabled one).
  static Camera* main(Engine& engine);

  float aspect() const;
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  /// x, y in pixels (origin bottom left), z = distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The world point at `screen.z` in front of the camera under the pixel (screen.x, screen.y).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

}  // namespace tw
