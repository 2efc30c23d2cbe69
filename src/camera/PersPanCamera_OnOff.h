#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class PerspectivePan;

/// On a panel that covers the stage (the map page, the help sheet): while the panel is
/// shown the camera neither pans nor zooms, so drags and wheel turns on the panel stay there.
class PersPanCamera_OnOff : public Behaviour<PersPanCamera_OnOff> {
 public:
  // ----- run-time state -----
  Ref<GameObject> MainCam;
  Ref<PerspectivePan> _PerPan;

  /// The pan component of the panel's great-grandparent (the camera object), or else the
  /// one on "Main Camera" for panels on a screen canvas.
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    v(MainCam);
    v(_PerPan);
  }
};

}  // namespace tw
