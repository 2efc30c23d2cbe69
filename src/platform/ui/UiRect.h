#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"

namespace tw {

/// Layout of one UI object inside its parent's rectangle (or its canvas).
///
/// All lengths are canvas units (reference pixels; the canvas scales them to the screen),
/// y up, origin bottom left. The anchors are fractions of the parent rectangle; when both
/// anchors meet, `sizeDelta` is the size, otherwise it is added to the stretched span.
/// `anchoredPosition` moves the pivot away from the anchor reference point.
///
/// Each layout pass writes the pivot's offset from the parent's pivot into the Transform's
/// local position, so the object's world position reads the pivot in screen pixels. Code
/// that moves the Transform (slides that chase another widget's world position) is
/// honoured: the move is folded back into `anchoredPosition` on the next pass.
/// The Transform's local scale (x, y) scales the rectangle and its children around the pivot.
/// Rotation is not supported.
class UiRect : public Behaviour<UiRect> {
 public:
  // ----- template -----
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  ///< canvas units
  Vec2 sizeDelta{100, 100};  ///< canvas units

  /// Anchors at both corners of the parent, no margin: fills the parent.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }

  // ----- results of the last layout pass -----
  /// Screen rectangle in pixels (origin bottom left).
  Vec2 screenMin() const { return screenMin_; }
  Vec2 screenMax() const { return screenMax_; }
  Vec2 screenCenter() const { return (screenMin_ + screenMax_) * 0.5f; }
  /// Size in canvas units (before scaling), from the last pass.
  Vec2 rectSize() const { return rectSize_; }
  bool ContainsScreenPoint(Vec2 p) const {
    return p.x >= screenMin_.x && p.x < screenMax_.x && p.y >= screenMin_.y && p.y < screenMax_.y;
  }

  // ----- used by the layout pass -----
  void SetLayoutResult(Vec2 min, Vec2 max, Vec2 size) {
    screenMin_ = min;
    screenMax_ = max;
    rectSize_ = size;
  }
  /// The local position this component wrote last (to detect moves made by other code).
  Vec3 writtenLocalPosition() const { return written_; }
  bool hasWritten() const { return hasWritten_; }
  void MarkWritten(Vec3 p) {
    written_ = p;
    hasWritten_ = true;
  }

 private:
  Vec2 screenMin_{}, screenMax_{}, rectSize_{};
  Vec3 written_{};
  bool hasWritten_ = false;
};

}  // namespace tw
