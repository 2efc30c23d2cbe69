/*
 * Draws a stage into an image in layers. Frame picks the visible part of the plane, Landscape then
 * sets every pixel, and grid nodes, anchors, vehicles and the finish flag go on top, each covering
 * what was drawn before. All helpers share one View for scale and origin, in which pixel row 0 is
 * the lowest.
 */
#include "progress/StagePreview.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

/// The part of the building plane the picture shows, and the plane-to-pixel mapping.
struct View {
  float left, bottom, metresPerPixel;
  int width, height;
  // The half pixel samples the centre: with left at -12 and 0.1 m per pixel, column 0 stands for x
  // = -11.95.
  Vec2 ToPlane(int px, int py) const { return {left + (px + 0.5f) * metresPerPixel, bottom + (py + 0.5f) * metresPerPixel}; }
};

/// Frames the gap: the anchors (where the bridge goes) with room for the banks around them.
View Frame(const StageData& s, int w, int h) {
  float minX = -8, maxX = 2, minY = -2, maxY = 2;
  if (!s.anchors.empty()) {
    minX = maxX = s.anchors[0].position.x;
    minY = maxY = s.anchors[0].position.y;
    for (const auto& a : s.anchors) {
      minX = std::min(minX, a.position.x), maxX = std::max(maxX, a.position.x);
      minY = std::min(minY, a.position.y), maxY = std::max(maxY, a.position.y);
    }
  }
  // The width alone sets the scale. Anchors at x -8 and 0 give a span of 8 and a width of 25.2 m,
  // so 0.105 m per pixel at 240 pixels. The minimum of 4 keeps a single anchor from zooming in too
  // far.
  float span = std::max(maxX - minX, 4.0f);
  float width = span * 2.4f + 6;
  float mpp = width / static_cast<float>(w);
  float cx = (minX + maxX) * 0.5f, cy = (minY + maxY) * 0.5f + 1.5f;
  return {cx - width * 0.5f, cy - mpp * static_cast<float>(h) * 0.5f, mpp, w, h};
}

bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 &a = poly[i], &b = poly[j];
    // Counts the edges to the right of the point; an odd number means inside. The first test skips
    // level edges, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

Color32 Mix(Color32 a, Color32 b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

void Disc(Image& img, const View& v, Vec2 centre, float radiusMetres, Color32 c) {
  // Keeps small dots visible: a radius of 0.08 m at 0.105 m per pixel is 0.76 pixels and is raised
  // to 1, which paints the centre and its four neighbours.
  float r = std::max(radiusMetres / v.metresPerPixel, 1.0f);
  int cx = static_cast<int>((centre.x - v.left) / v.metresPerPixel), cy = static_cast<int>((centre.y - v.bottom) / v.metresPerPixel);
  int ri = static_cast<int>(std::ceil(r));
  for (int y = cy - ri; y <= cy + ri; ++y)
    for (int x = cx - ri; x <= cx + ri; ++x)
      if (x >= 0 && y >= 0 && x < img.width && y < img.height && float((x - cx) * (x - cx) + (y - cy) * (y - cy)) <= r * r)
        img.SetPixel(x, y, c);
}

void Box(Image& img, const View& v, Vec2 min, Vec2 max, Color32 c) {
  int x0 = static_cast<int>((min.x - v.left) / v.metresPerPixel), x1 = static_cast<int>((max.x - v.left) / v.metresPerPixel);
  int y0 = static_cast<int>((min.y - v.bottom) / v.metresPerPixel), y1 = static_cast<int>((max.y - v.bottom) / v.metresPerPixel);
  for (int y = std::max(y0, 0); y <= std::min(y1, img.height - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, img.width - 1); ++x) img.SetPixel(x, y, c);
}

/// Sky, water and ground, pixel by pixel. A ground pixel near the bank's top (nothing solid
/// a little above it) is grass, the rest earth.
void Landscape(Image& img, const View& v, const StageData& s) {
  const Color32 skyTop{108, 163, 219, 255}, skyLow{214, 232, 245, 255}, water{41, 107, 168, 255};
  const Color32 grass{107, 158, 77, 255}, earth{143, 112, 82, 255};
  const float grassDepth = 0.6f;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      Vec2 p = v.ToPlane(x, y);
      bool solid = false, solidAbove = true;
      for (const auto& bank : s.banks) {
        if (bank.size() < 3 || !Inside(bank, p)) continue;
        solid = true;
        // With the bank's top at y = 0, a pixel at -0.3 probes 0.3, finds air and becomes grass;
        // one at -1 probes -0.4 and stays earth.
        solidAbove = Inside(bank, {p.x, p.y + grassDepth});
        break;
      }
      Color32 c;
      if (solid)
        c = solidAbove ? earth : grass;
      else if (p.y < s.waterLevel)
        c = water;
      else
        c = Mix(skyLow, skyTop, static_cast<float>(y) / static_cast<float>(img.height));
      img.SetPixel(x, y, c);
    }
  }
}

}  // namespace

Image StagePreview::Render(const StageData& s, int width, int height) {
  Image img(width, height, 3);
  View v = Frame(s, width, height);
  Landscape(img, v, s);
  const Color32 node{235, 240, 245, 255}, anchor{214, 59, 46, 255}, car{51, 117, 217, 255}, flag{250, 250, 250, 255};
  // Runs over the same half-extents as the grid block, so a grid of 0 by 0 still shows the node at
  // the origin.
  for (int gx = -s.gridWidth; gx <= s.gridWidth; ++gx)
    for (int gy = -s.gridHeight; gy <= s.gridHeight; ++gy) Disc(img, v, {static_cast<float>(gx), static_cast<float>(gy)}, 0.08f, node);
  for (Vec2 n : s.nodes) Disc(img, v, n, 0.08f, node);
  for (const auto& a : s.anchors) Disc(img, v, a.position, 0.32f, anchor);
  for (const auto& vh : s.vehicles) Box(img, v, vh.position + Vec2{-1.1f, -0.3f}, vh.position + Vec2{1.1f, 0.5f}, car);
  // The finish: a white pole with a flag at the volume's near edge.
  Vec2 f{s.finish.min.x, s.finish.min.y};
  // The pole has a fixed size, whatever the height of the finish volume.
  Box(img, v, f, f + Vec2{0.15f, 2.4f}, flag);
  Box(img, v, f + Vec2{0.15f, 1.6f}, f + Vec2{1.2f, 2.4f}, Color32{232, 196, 52, 255});
  return img;
}

}  // namespace tw
