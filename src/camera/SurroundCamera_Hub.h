#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class CameraOrbit;
class Lerper2;
class PerspectivePan;
class UiSlider;

/// Shows the sideways-look slider during the test run, once the camera has arrived at the
/// test-run view, re-centred each run; hides it while building. Holding the slider stops
/// one-finger panning, so dragging the handle does not drag the view too.
class SurroundCamera_Hub : public Behaviour<SurroundCamera_Hub> {
 public:
  // ----- template -----
  Ref<GameObject> Canvas_Camera;  ///< the slider's canvas
  Ref<CameraOrbit> _cameraMove_script;
  Ref<UiSlider> slider;

  // ----- run-time state -----
  Ref<GameObject> _mainCamera;
  Ref<Lerper2> _lerperScript;
  Ref<PerspectivePan> _PersScript;
  bool onPlay = false, Allow_MoveCamera = false, once_update = false;

  void Start() override;
  void Update() override;
  void Disable_PersPanCamera();
  void Enable_PersPanCamera();
  void VisitRefs(RefVisitor& v) override;

 private:
  bool held_ = false;
};

}  // namespace tw
