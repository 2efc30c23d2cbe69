#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

/// Screen-space 2D drawing for the UI toolkit, filled each frame and drawn by the renderer
/// on top of the scene in submission order. Coordinates are pixels, origin bottom left.
/// Headless runs fill it too (nothing is drawn), so UI layout behaves the same.
class OverlayDrawList {
 public:
  enum class Kind { Rect, Text, Sprite };
  struct Item {
    Kind kind = Kind::Rect;
    Vec2 min{}, max{};        ///< rectangle corners (Text: min is the baseline start)
    Color color{};
    std::string text;         ///< UTF-8, Text only
    float pixelSize = 16;     ///< Text only
    int textureId = 0;        ///< Sprite only; renderer-owned texture handle
    Vec2 uvMin{0, 0}, uvMax{1, 1};
  };

  void AddRect(Vec2 min, Vec2 max, Color color) { items_.push_back({Kind::Rect, min, max, color}); }
  void AddText(Vec2 baselineStart, std::string_view utf8, float pixelSize, Color color) {
    Item it{Kind::Text, baselineStart, baselineStart, color};
    it.text = std::string(utf8);
    it.pixelSize = pixelSize;
    items_.push_back(std::move(it));
  }
  void AddSprite(Vec2 min, Vec2 max, int textureId, Color tint, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    Item it{Kind::Sprite, min, max, tint};
    it.textureId = textureId;
    it.uvMin = uvMin;
    it.uvMax = uvMax;
    items_.push_back(std::move(it));
  }
  const std::vector<Item>& items() const { return items_; }
  void Clear() { items_.clear(); }

 private:
  std::vector<Item> items_;
};

}  // namespace tw
