/*
 * Works out how many screen pixels a canvas unit takes and registers the canvas with the UI system
 * when enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"

namespace tw {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return constantScale;
  float w = std::log2(std::max(1, screenWidth) / referenceResolution.x);
  float h = std::log2(std::max(1, screenHeight) / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // With a 1280x720 reference and match 0.5, a 2560x720 screen gives w = 1, h = 0 and a factor of
  // about 1.41.
  return std::exp2(w + (h - w) * m);
}

void Canvas::OnEnable() {
  if (auto* ui = engine().GetSystem<UiSystem>()) ui->Register(*this);
}

}  // namespace tw
