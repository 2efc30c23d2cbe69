#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Renderer.h"

namespace tw {

/// A flat picture in its object's local x-y plane, centred on the object (markers,
/// arrows, 2D beam views). Either one of the built-in shapes or a texture from the
/// TextureTable, tinted by `color` (and the material colour when a material is set).
class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
 public:
  enum class Shape { Quad, Circle, Ring, Arrow, Triangle };

  // ----- settings -----
  Shape shape = Shape::Quad;
  int texture = 0;          ///< TextureTable id; 0 = use `shape`
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};          ///< metres, before the object's scale
  bool flipX = false;
  bool flipY = false;
  bool faceCamera = false;  ///< turn toward the camera (billboard) instead of lying in x-y

  SpriteRenderer() { castShadows = false; }
};

}  // namespace tw
