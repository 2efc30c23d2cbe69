#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "progress/CameraDataMaster.h"

namespace tw {

/// The camera rig: the test-run and building view targets and the camera itself.
class CameraEditMode : public Behaviour<CameraEditMode> {
 public:
  Ref<GameObject> CameraTarget1;     ///< test-run view
  Ref<GameObject> CameraTarget2;     ///< building view
  Ref<GameObject> CameraTargetMain;  ///< the camera object

  /// Applies a row of the stage camera table; nothing for none.
  void TerapkanKamera(const std::optional<StageCameraData>& data);
  void VisitRefs(RefVisitor& v) override {
    v(CameraTarget1);
    v(CameraTarget2);
    v(CameraTargetMain);
  }
};

}  // namespace tw
