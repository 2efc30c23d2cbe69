/*
 * Switches `This` off in each frame a stage is building, and never on.
 */
#include "editing/ButtonInactive.h"

#include "construction/BridgeSetup.h"

namespace tw {

void ButtonInactive::Update() {
  BridgeSetup* stage = change ? change.get() : BridgeSetup::Instance;
  if (stage && !stage->OnOff2 && This) This->set_enabled(false);
}

}  // namespace tw
