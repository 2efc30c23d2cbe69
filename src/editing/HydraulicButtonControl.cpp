#include "editing/HydraulicButtonControl.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/ui/UiButton.h"

namespace tw {
namespace {
void Offer(UiButton* button, bool offered) {
  if (!button) return;
  button->interactable = offered;
  if (Transform* lock = button->transform().Find("Lock")) lock->gameObject()->SetActive(!offered);
}
}  // namespace

void HydraulicButtonControl::VisitRefs(RefVisitor& v) {
  v(Beam2);
  v(Cable);
  v(HydroUp);
  v(HydroDown);
  v(Unlock);
}

void HydraulicButtonControl::Apply(const BridgeSetup& stage) {
  Offer(HydroUp.get(), stage.HydraulicMap);
  Offer(HydroDown.get(), stage.HydraulicMap);
  if (Unlock) Unlock->SetActive(stage.HydraulicMap);
  Offer(Beam2.get(), stage.Beam2Map);
  Offer(Cable.get(), stage.CableMap);
}

void HydraulicButtonControl::Start() {
  if (BridgeSetup::Instance) Apply(*BridgeSetup::Instance);
}

// The panel outlives a stage (stages are swapped inside the gameplay scene), so it reads the
// flags again whenever a stage is ready, not only at its own creation.
void HydraulicButtonControl::OnEnable() {
  BridgeSetup::OnLevelReady.Subscribe(this, [this] {
    if (BridgeSetup::Instance) Apply(*BridgeSetup::Instance);
  });
}

void HydraulicButtonControl::OnDisable() { BridgeSetup::OnLevelReady.Unsubscribe(this); }

}  // namespace tw
