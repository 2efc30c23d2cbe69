#pragma once
#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"

namespace tw {

/// Root of a screen-space UI tree. Its rectangle is the whole screen; children lay out
/// inside it in canvas units, which are screen pixels times `scaleFactor()`.
///
/// With `scaleWithScreenSize` the canvas keeps the look it was authored for at
/// `referenceResolution`: the factor blends, in log space, between the width ratio
/// (`matchWidthOrHeight` = 0) and the height ratio (= 1), so a layout made for one
/// resolution neither crops nor shrinks unevenly on another.
/// Canvases draw and take pointer presses in `sortOrder` (higher on top); equal orders
/// keep their creation order. A Canvas below another Canvas is laid out as an ordinary
/// part of the outer one. Equal sort orders draw in the order the canvases were first enabled.
class Canvas : public Behaviour<Canvas> {
 public:
  // ----- template -----
  bool scaleWithScreenSize = true;
  Vec2 referenceResolution{1280, 720};  ///< pixels
  float matchWidthOrHeight = 0.5f;      ///< 0 = width, 1 = height
  float constantScale = 1;              ///< used when not scaling with the screen
  int sortOrder = 0;

  /// Screen pixels per canvas unit for a screen of this size.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;
  /// Factor from the last layout pass.
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float s) { scaleFactor_ = s; }

  /// Tells the UI system this canvas exists (the system never scans the whole scene).
  void OnEnable() override;

 private:
  float scaleFactor_ = 1;
};

}  // namespace tw
