#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class PerspectivePan;
class UiSlider;

/// The test run's sideways look: a slider (0 … 1, centred at 0.5) swings the camera's yaw
/// and shifts the pan rectangle's x range with it, so the bridge stays reachable when seen
/// from the side. The view and limits when it was last recorded are the ones at 0.5.
class CameraOrbit : public Behaviour<CameraOrbit> {
 public:
  // ----- template -----
  float Multiplier = 50;  ///< degrees of yaw over the slider's whole travel
  Ref<UiSlider> slider;

  // ----- run-time state -----
  Ref<GameObject> camera;
  Ref<PerspectivePan> pan;

  void Start() override;
  /// Applies slider value `v` (called whenever the slider moves).
  void Apply(float v);
  /// Back to the middle: the recorded view and limits.
  void Centre();
  /// Takes the present view and limits as the middle ones (each test run: a stage swapped in
  /// place has its own limits).
  void Record();
  void VisitRefs(RefVisitor& v) override;

 private:
  bool recorded_ = false;
  float yaw_ = 0;             // camera local yaw at the first start, degrees
  float xMin_ = 0, xMax_ = 0;  // pan x limits then, m
};

}  // namespace tw
