#pragma once
#include "platform/render/Image.h"
#include "progress/StageData.h"

namespace tw {

/// The picture on a stage card: the stage's landscape seen from the front, drawn on the CPU
/// from the stage data (sky, water, the two banks with their grass, the anchors, the joint
/// grid, the vehicle and the finish flag). Works headless and needs no window.
class StagePreview {
 public:
  static constexpr int kWidth = 240, kHeight = 135;  ///< pixels (16:9, as the card shows it)
  static Image Render(const StageData& stage, int width = kWidth, int height = kHeight);
};

}  // namespace tw
