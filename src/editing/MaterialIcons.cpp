/*
 * Draws the material pictures in code, one shape at a time. Make starts from a transparent image
 * and picks the shapes for the kind; Painter turns each shape into a signed distance, and Fill
 * blends its colour in by pixel coverage. Later shapes cover earlier ones, so the order of calls
 * matters. Coordinates are fixed pixels and do not scale with kWidth or kHeight.
 */
#include "editing/MaterialIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/math/Vec3.h"

namespace tw {
namespace {

/// Paints soft-edged shapes into an RGBA image, in pixel units with y up.
class Painter {
 public:
  explicit Painter(Image& image) : image_(image) {}

  void Rect(float x0, float y0, float x1, float y1, Color32 c) {
    // The largest of the four side distances is negative only when the point is inside all four
    // sides.
    Fill(c, [=](float x, float y) { return std::max({x0 - x, x - x1, y0 - y, y - y1}); });
  }
  void Line(Vec2 a, Vec2 b, float width, Color32 c) {
    Fill(c, [=](float x, float y) {
      Vec2 d = b - a, p{x - a.x, y - a.y};
      // Clamping t to the segment gives the line round ends. The two end points must differ, or
      // this divides zero by zero.
      float t = std::clamp((p.x * d.x + p.y * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
      float dx = p.x - d.x * t, dy = p.y - d.y * t;
      return std::sqrt(dx * dx + dy * dy) - width * 0.5f;
    });
  }
  void Circle(Vec2 centre, float radius, Color32 c) {
    Fill(c, [=](float x, float y) { return std::hypot(x - centre.x, y - centre.y) - radius; });
  }

 private:
  // Blends `c` over each pixel by how much of it lies inside (signed distance < 0).
  void Fill(Color32 c, const std::function<float(float, float)>& distance) {
    for (int y = 0; y < image_.height; ++y)
      for (int x = 0; x < image_.width; ++x) {
        // Sampled at the pixel's centre, the edge fades over one pixel: distance -0.5 gives full
        // cover, 0 gives half and 0.5 none. A rectangle ending at x = 13.5 therefore half covers
        // column 13.
        float cover = std::clamp(0.5f - distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
        if (cover <= 0) continue;
        Color32 old = image_.GetPixel(x, y);
        float a = cover * static_cast<float>(c.a) / 255.0f;
        auto mix = [a](std::uint8_t from, std::uint8_t to) {
          return static_cast<std::uint8_t>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * a));
        };
        // Alpha only grows towards 255: half cover of an opaque colour takes 0 to 127, and a
        // second such pass takes 127 to 191.
        std::uint8_t alpha = static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(old.a) + a * (255.0f - static_cast<float>(old.a))));
        image_.SetPixel(x, y, {mix(old.r, c.r), mix(old.g, c.g), mix(old.b, c.b), alpha});
      }
  }
  Image& image_;
};

// Four bays of 20 pixels between two chords; the last diagonal runs from x = 78 to 88 and so meets
// the chord's end.
void Truss(Painter& p, Color32 c, float chord) {
  p.Line({8, 14}, {88, 14}, chord, c);
  p.Line({8, 34}, {88, 34}, chord, c);
  for (int i = 0; i < 4; ++i) {
    float x = 8 + 20.0f * static_cast<float>(i);
    p.Line({x, 14}, {x + 10, 34}, chord * 0.6f, c);
    p.Line({x + 10, 34}, {x + 20, 14}, chord * 0.6f, c);
  }
}

void Ram(Painter& p, bool reversed) {
  const Color32 body{222, 136, 38, 255}, rod{205, 210, 215, 255}, arrow{40, 40, 40, 255};
  p.Rect(10, 18, 54, 30, body);
  p.Rect(54, 21, 86, 27, rod);
  p.Circle({10, 24}, 5, body);
  p.Circle({86, 24}, 5, rod);
  // Arrows tell the two rams apart: one pushes out, the other pulls in.
  float tip = reversed ? 62 : 78, tail = reversed ? 78 : 62;
  // The head strokes start at the tip and run back towards the tail: from 78 to 73 for the arrow
  // pointing right, from 62 to 67 for the one pointing left.
  p.Line({tail, 40}, {tip, 40}, 3, arrow);
  p.Line({tip, 40}, {tip + (reversed ? 5.0f : -5.0f), 45}, 3, arrow);
  p.Line({tip, 40}, {tip + (reversed ? 5.0f : -5.0f), 35}, 3, arrow);
}

}  // namespace

Image MaterialIcons::Make(MaterialKind kind, bool modern) {
  Image image(kWidth, kHeight, 4, {0, 0, 0, 0});
  Painter p(image);
  switch (kind) {
    case MaterialKind::Road:
      if (modern) {
        p.Rect(4, 18, 92, 30, {70, 72, 76, 255});
        for (int i = 0; i < 4; ++i) p.Rect(10 + 22.0f * static_cast<float>(i), 23, 22 + 22.0f * static_cast<float>(i), 25, {245, 245, 245, 255});
      } else {
        // Planks 9.5 wide every 11 pixels leave gaps of 1.5 between them.
        for (int i = 0; i < 8; ++i) p.Rect(4 + 11.0f * static_cast<float>(i), 18, 13.5f + 11.0f * static_cast<float>(i), 30, {150, 98, 52, 255});
      }
      break;
    case MaterialKind::Steel1: Truss(p, modern ? Color32{150, 158, 168, 255} : Color32{150, 70, 50, 255}, 4); break;
    case MaterialKind::Steel2: Truss(p, modern ? Color32{80, 105, 150, 255} : Color32{105, 40, 32, 255}, 7); break;
    case MaterialKind::Cable:
      for (int i = 0; i < 24; ++i) {
        float x0 = 8 + 3.35f * static_cast<float>(i), x1 = x0 + 3.35f;
        // A parabola through the two end discs: u is -1 at x = 8 and 1 at x = 88, giving height
        // 32, and 0 at x = 48, giving 14.
        auto sag = [](float x) { float u = (x - 48) / 40; return 14 + 18 * u * u; };
        p.Line({x0, sag(x0)}, {x1, sag(x1)}, 2.5f, {60, 60, 60, 255});
      }
      p.Circle({8, 32}, 4, {200, 50, 40, 255});
      p.Circle({88, 32}, 4, {200, 50, 40, 255});
      break;
    case MaterialKind::Hydraulic: Ram(p, false); break;
    case MaterialKind::RevHydraulic: Ram(p, true); break;
    case MaterialKind::Unlock:
      // The largest disc goes first; each smaller one leaves a ring of the one beneath.
      p.Circle({48, 24}, 16, {215, 40, 35, 255});
      p.Circle({48, 24}, 10, {255, 255, 255, 255});
      p.Circle({48, 24}, 5, {60, 60, 60, 255});
      break;
  }
  return image;
}

}  // namespace tw
