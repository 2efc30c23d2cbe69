/*
 * Sets the pan's drag state on each update from whether the press count is odd, once the delayed
 * lookup has found the pan.
 */
#include "camera/DragCameraControl.h"

#include "camera/PerspectivePan.h"
#include "platform/engine/World.h"

namespace tw {

const MethodTable* DragCameraControl::Methods() const {
  static const MethodTable table = MakeMethods<DragCameraControl>({
      {"ChangeDrag", &DragCameraControl::ChangeDrag},
      {"FindCamera", &DragCameraControl::FindCamera},
  });
  return &table;
}

void DragCameraControl::Start() {
  check = 0;
  Invoke("FindCamera", 0.2f);
}

void DragCameraControl::FindCamera() {
  camera.Reset(gameObject()->world().Find("Main Camera"));
  if (camera) pan.Reset(camera->GetComponent<PerspectivePan>());
}

void DragCameraControl::Update() {
  // Presses made before the pan is found still count, so two early ones cancel out.
  if (!pan) return;
  bool on = dragModeOn();
  if (on)
    pan->dragOn();
  else
    pan->dragOff();
  if (inside) inside->SetActive(on);
}

}  // namespace tw
