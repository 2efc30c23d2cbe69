/*
 * Turns one slider value into a camera yaw and a shifted pan range, computed from the recorded
 * values so that repeated moves do not add up.
 */
#include "camera/CameraOrbit.h"

#include "camera/PerspectivePan.h"
#include "platform/ui/UiSlider.h"

namespace tw {

void CameraOrbit::VisitRefs(RefVisitor& v) {
  v(slider);
  v(camera);
  v(pan);
}

void CameraOrbit::Start() {
  if (!recorded_) Record();
  if (slider) slider->onValueChanged.AddListener([this](float v) { Apply(v); });
}

void CameraOrbit::Record() {
  // recorded_ stays false here, so the next Apply tries again.
  if (!camera || !pan) return;
  recorded_ = true;
  yaw_ = camera->transform().localEulerAngles().y;
  xMin_ = pan->PosXOutMin;
  xMax_ = pan->PosXOutMax;
}

void CameraOrbit::Apply(float v) {
  if (!recorded_) Record();
  if (!recorded_) return;
  Vec3 e = camera->transform().localEulerAngles();
  camera->transform().set_localEulerAngles({e.x, yaw_ + (v - 0.5f) * Multiplier, e.z});
  // At v = 1, limits of -4 and 4 become -8 and 0.
  float w = xMax_ - xMin_;
  pan->PosXOutMin = xMin_ - w * (v - 0.5f);
  pan->PosXOutMax = xMax_ - w * (v - 0.5f);
}

void CameraOrbit::Centre() {
  if (slider) slider->SetValueWithoutNotify(0.5f);
  Apply(0.5f);
}

}  // namespace tw
