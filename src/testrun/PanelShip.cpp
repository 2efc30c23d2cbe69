#include "testrun/PanelShip.h"

#include "construction/BridgeSetup.h"
#include "construction/StageUi.h"
#include "platform/engine/World.h"
#include "shared/ChildAt.h"
#include "testrun/TestRunNames.h"

namespace tw {

void PanelShip::Start() {
  if (!Setup) Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  FindPanel();
}

void PanelShip::FindPanel() {
  // The stage may be built before the scene's screens: look again until the note is there.
  if (Panel) return;
  Panel.Reset(gameObject()->world().FindIncludingInactive(TestRunNames::kShipNote));
  if (!Panel) return;
  bool span = Setup && Setup->HydraulicMap;
  StageUi::SetText(ChildAt(Panel.get(), 0), span ? "A ship passes here: rams must lift the span out of its way."
                                                 : "A ship passes under this bridge: keep its lane clear.");
}

void PanelShip::Update() {
  FindPanel();
  if (Panel && Setup) Panel->SetActive(!Setup->OnOff2);
}

void PanelShip::OnDestroy() {
  // The note belongs to the scene; the next stage may have no ship.
  if (Panel) Panel->SetActive(false);
}

}  // namespace tw
