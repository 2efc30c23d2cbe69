#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiPointerListener.h"

namespace tw {

class PerspectivePan;

/// On a button over the stage: while it is held, the camera neither pans nor zooms and no
/// beam starts under it.
class ButtonTouch : public Behaviour<ButtonTouch>, public UiPointerListener {
 public:
  // ----- template -----
  Ref<PerspectivePan> ScriptZoom;  ///< found at the first frame when empty

  // ----- run-time state -----
  bool buttonPressed = false;

  void Start() override;
  void OnUiPointerDown() override;
  void OnUiPointerUp() override;
  void VisitRefs(RefVisitor& v) override { v(ScriptZoom); }
};

}  // namespace tw
