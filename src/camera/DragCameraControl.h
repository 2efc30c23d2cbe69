#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class PerspectivePan;

/// The drag-mode switch of the building screen: each press flips between drawing beams
/// with a drag (off) and moving the view with a drag (on). The camera is looked up shortly
/// after start, once the stage's camera rig exists.
class DragCameraControl : public Behaviour<DragCameraControl> {
 public:
  // ----- template -----
  Ref<GameObject> inside;  ///< the switch's on-indicator

  // ----- run-time state -----
  Ref<GameObject> camera;  ///< "Main Camera"
  float check = 0;         ///< presses so far; odd = drag mode on
  Ref<PerspectivePan> pan;

  void Start() override;
  void Update() override;
  /// The switch's button.
  void ChangeDrag() { check += 1; }
  void FindCamera();
  bool dragModeOn() const { return static_cast<long>(check) % 2 == 1; }

  void VisitRefs(RefVisitor& v) override {
    v(inside);
    v(camera);
    v(pan);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
