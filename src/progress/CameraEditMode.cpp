/*
 * Copies one stage's camera row onto the rig, skipping targets that are not set; the row's zoom
 * becomes the local z of each target.
 */
#include "progress/CameraEditMode.h"

#include "camera/PerspectivePan.h"

namespace tw {

void CameraEditMode::TerapkanKamera(const std::optional<StageCameraData>& data) {
  if (!data) return;
  const StageCameraData& d = *data;
  if (CameraTarget1) CameraTarget1->transform().set_localPosition({d.Cam1.x, d.Cam1.y, d.CameraZoom});
  if (CameraTarget2) CameraTarget2->transform().set_localPosition({d.Cam2.x, d.Cam2.y, d.CameraZoom});
  if (!CameraTargetMain) return;
  CameraTargetMain->transform().set_localPosition({d.MainCam.x, d.MainCam.y, d.CameraZoom});
  // The pan limits lie around the camera's start: MainCam (-3, -1) with ranges 3 and 3 allows x
  // from -6 to 0 and y from -4 to 2.
  if (auto* pan = CameraTargetMain->GetComponent<PerspectivePan>()) {
    pan->zoomOutMin = d.CameraZoom;
    pan->CurrentZoom = d.CameraZoom;
    pan->PosXOutMin = d.MainCam.x - d.RangeX;
    pan->PosXOutMax = d.MainCam.x + d.RangeX;
    pan->PosYOutMin = d.MainCam.y - d.RangeY;
    pan->PosYOutMax = d.MainCam.y + d.RangeY;
  }
}

}  // namespace tw
