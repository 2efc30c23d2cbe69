#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UiPointerListener.h"

namespace tw {

/// A hold-to-act button (the play and steel buttons of the building screen): `Pressed` is
/// true while the pointer is held down on it.
class ButtonPlay : public Behaviour<ButtonPlay>, public UiPointerListener {
 public:
  // ----- run-time state -----
  bool Pressed = false;

  void OnUiPointerDown() override { Pressed = true; }
  void OnUiPointerUp() override { Pressed = false; }
};

}  // namespace tw
