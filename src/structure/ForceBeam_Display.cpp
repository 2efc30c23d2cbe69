#include "structure/ForceBeam_Display.h"

#include "platform/engine/World.h"
#include "structure/MaterialSteel1.h"

namespace tw {

void ForceBeam_Display::Start() {
  if (!IsCalculate) gameObject()->world().Destroy(gameObject());
}

void ForceBeam_Display::FixedUpdate() {
  if (!_Beam) return;
  // The cast drops the fraction: a force of 0.75 gives 37.5 and shows 37.
  Value_Force = static_cast<int>(_Beam->force * 0.5f * 100);
  if (Value_text) Value_text->text = std::to_string(Value_Force);
  Transform& body = _Beam->transform();
  transform().set_localPosition({0, body.localScale().y * 0.5f, 0});
  // The label's turn depends on which side of its parent's origin the body lies; x = 0 counts as
  // the right.
  transform().set_localEulerAngles({0, 0, body.localPosition().x >= 0 ? 270.0f : 90.0f});
}

}  // namespace tw
