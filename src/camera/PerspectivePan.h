#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// One-finger pan and pinch zoom of the stage camera, inside the stage's limits.
/// (The gestures themselves come with the camera controls; the limits are set per stage.)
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
