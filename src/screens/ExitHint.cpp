#include "screens/ExitHint.h"

#include "camera/PerspectivePan.h"
#include "platform/engine/World.h"

namespace tw {

const MethodTable* ExitHint::Methods() const {
  static const MethodTable table = MakeMethods<ExitHint>({
      {"OffCam", &ExitHint::OffCam},
      {"FindCamera", &ExitHint::FindCamera},
  });
  return &table;
}

void ExitHint::FindCamera() {
  camera.Reset(gameObject()->world().Find("Main Camera"));
  pan.Reset(camera ? camera->GetComponent<PerspectivePan>() : nullptr);
}

void ExitHint::OffCam() {
  if (pan) pan->ZoomStart();
}

}  // namespace tw
