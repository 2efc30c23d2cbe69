#pragma once
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"

namespace tw {

/// The built-in sprite pictures, drawn in code: white shapes with soft edges on a clear
/// background, tinted by the sprite colour. Arrows and triangles point along +x.
class ShapeImages {
 public:
  static Image Make(SpriteRenderer::Shape shape, int size);
  /// Coverage (0..1) of the shape at a point in [-1, 1]², the unit the pictures are drawn in.
  static float Coverage(SpriteRenderer::Shape shape, float x, float y, float pixel);
};

}  // namespace tw
