#include "testrun/PanelShip.h"

#include "construction/BridgeSetup.h"
#include "construction/StageUi.h"
#include "platform/engine/World.h"
#include "shared/ChildAt.h"
#include "testrun/MoveShip.h"
#include "testrun/TestRunNames.h"

namespace tw {
namespace {

constexpr const char* kSpanAdvice = "A ship passes here: rams must lift the span out of its way.";
constexpr const char* kLaneAdvice = "A ship passes under this bridge: keep its lane clear.";
constexpr const char* kWaiting = "Wait for the ship: the vehicle starts once it has passed.";

}  // namespace

void PanelShip::Start() {
  if (!Setup) Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  _ship.Reset(gameObject()->GetComponent<MoveShip>());
  FindPanel();
}

void PanelShip::FindPanel() {
  // The stage may be built before the scene's screens: look again until the note is there.
  if (Panel) return;
  Panel.Reset(gameObject()->world().FindIncludingInactive(TestRunNames::kShipNote));
  if (Panel) ShowText(false);
}

void PanelShip::ShowText(bool waiting) {
  bool span = Setup && Setup->HydraulicMap;
  StageUi::SetText(ChildAt(Panel.get(), 0), waiting ? kWaiting : span ? kSpanAdvice : kLaneAdvice);
  waiting_ = waiting;
}

void PanelShip::Update() {
  FindPanel();
  if (!Panel || !Setup) return;
  // In the test run the note stays only while the vehicle waits for the ship to pass.
  bool waiting = Setup->OnOff2 && _ship && !_ship->AllowColor && !_ship->Hit && !_ship->RamBroken;
  if (waiting != waiting_) ShowText(waiting);
  Panel->SetActive(!Setup->OnOff2 || waiting);
}

void PanelShip::OnDestroy() {
  // The note belongs to the scene; the next stage may have no ship.
  if (Panel) Panel->SetActive(false);
}

}  // namespace tw
