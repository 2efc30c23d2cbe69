#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/Renderer.h"

namespace tw {

/// A polyline drawn as a camera-facing ribbon (ropes, cables, guides). Colour is the
/// material colour times the start/end colours, blended along the line.
class LineRenderer : public Behaviour<LineRenderer, Renderer> {
 public:
  enum class TextureMode { Stretch, Tile };

  // ----- settings -----
  float startWidth = 0.1f;  ///< metres
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;  ///< false: positions are in the object's local space
  bool loop = false;
  TextureMode textureMode = TextureMode::Stretch;

  LineRenderer() { castShadows = false; }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Resizes the point list; new points are at the origin.
  void set_positionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
  }
  Vec3 GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
  }
  void SetPositions(const std::vector<Vec3>& ps) { positions_ = ps; }
  const std::vector<Vec3>& positions() const { return positions_; }
  void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
  void SetColors(Color start, Color end) { startColor = start, endColor = end; }

 private:
  std::vector<Vec3> positions_;
};

}  // namespace tw
