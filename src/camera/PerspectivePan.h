#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// The stage camera's pan and zoom limits, set per stage, and the switch that stops panning.
/// Nothing reads gestures here yet: the fields are what the stage loader and the joint
/// points use.
class PerspectivePan : public Behaviour<PerspectivePan> {
 public:
  float zoomOutMin = -17, zoomOutMax = -8;  ///< camera depth limits, m
  float CurrentZoom = -17;
  float PosXOutMin = -6, PosXOutMax = 0, PosYOutMin = -4, PosYOutMax = 2;
  float Increase = 0;  ///< how far the camera is zoomed in (scales joint points)
  bool StopPan = false;

  void ZoomStop() { StopPan = true; }
  void ZoomStart() { StopPan = false; }
};

}  // namespace tw
