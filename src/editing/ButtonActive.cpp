#include "editing/ButtonActive.h"

#include "construction/BridgeSetup.h"

namespace tw {

void ButtonActive::Update() {
  BridgeSetup* stage = change ? change.get() : BridgeSetup::Instance;
  if (stage && stage->OnOff2) StartCoroutine(EnableLater());
}

Routine ButtonActive::EnableLater() {
  co_await WaitForSeconds{1};
  // A wait begun in the run's last second must not turn the behaviour on after it.
  BridgeSetup* stage = change ? change.get() : BridgeSetup::Instance;
  if (This && stage && stage->OnOff2) This->set_enabled(true);
}

}  // namespace tw
