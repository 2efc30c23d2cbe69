/*
 * Draws the sprite shapes by sampling a coverage function at each pixel centre and storing the
 * result as the alpha of a white image. Curved and slanted shapes are signed distances, negative
 * inside, which one shared ramp turns into soft edges.
 */
#include "platform/render/ShapeImages.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
float Smooth(float signedDistance, float pixel) {  // inside when negative
  // The ramp is one pixel wide and centred on the outline: distance 0 gives 0.5, half a pixel
  // inside gives 1.
  return std::clamp(0.5f - signedDistance / pixel, 0.0f, 1.0f);
}
/// Signed distance to a triangle (a, b, c counter-clockwise); negative inside.
float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto edge = [&](Vec2 u, Vec2 v) {
    Vec2 d = v - u;
    float len = d.Length();
    return ((p.x - u.x) * d.y - (p.y - u.y) * d.x) / len;  // > 0 on the right side (outside)
  };
  // The largest edge distance is negative only inside all three edges; clockwise corners would
  // flip the signs.
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
}  // namespace

float ShapeImages::Coverage(SpriteRenderer::Shape shape, float x, float y, float pixel) {
  using S = SpriteRenderer::Shape;
  switch (shape) {
    case S::Quad: return 1;
    case S::Circle: return Smooth(std::sqrt(x * x + y * y) - 0.96f, pixel);
    case S::Ring: {
      float r = std::sqrt(x * x + y * y);
      // A band 0.18 to either side of radius 0.78, so from 0.60 to 0.96.
      return Smooth(std::fabs(r - 0.78f) - 0.18f, pixel);
    }
    case S::Triangle: return Smooth(TriangleDistance({x, y}, {-0.9f, 0.9f}, {-0.9f, -0.9f}, {0.95f, 0}), pixel);
    case S::Arrow: {
      float head = TriangleDistance({x, y}, {0.05f, 0.85f}, {0.05f, -0.85f}, {0.95f, 0});
      // The shaft runs to x = 0.1, past the head's base at 0.05, so the union shows no seam.
      float shaft = std::max({std::fabs(y) - 0.3f, -0.9f - x, x - 0.1f});
      return Smooth(std::min(head, shaft), pixel);
    }
  }
  return 0;
}

Image ShapeImages::Make(SpriteRenderer::Shape shape, int size) {
  Image img(size, size, 4, {255, 255, 255, 0});
  const float pixel = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float fx = (static_cast<float>(x) + 0.5f) * pixel - 1, fy = (static_cast<float>(y) + 0.5f) * pixel - 1;
      float a = Coverage(shape, fx, fy, pixel);
      img.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  return img;
}

}  // namespace tw
