/*
 * Reacts when the ship touches one beam during a test run. Start finds the ship and the warning;
 * the trigger callback then records the hit, stops the ship, shows the warning and colours the
 * beam by its kind. A steel beam is recoloured by Update on each frame, a road deck or ram once.
 * ResetSetup takes back the road and ram colours but leaves Destroy1 and Aktif unchanged.
 */
#include "testrun/TriggerShip.h"

#include <algorithm>
#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/Tint.h"
#include "editing/MaterialRoad.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "structure/HydraulicOnoff.h"
#include "structure/MaterialSteel1.h"
#include "testrun/MoveShip.h"
#include "testrun/TestRunNames.h"

namespace tw {
namespace {

constexpr Color kRoadHitClassic{0, 0, 139 / 255.0f, 1};
constexpr Color kRoadHitModern{25 / 255.0f, 0, 80 / 255.0f, 1};

}  // namespace

void TriggerShip::VisitRefs(RefVisitor& v) {
  v(Beam);
  v(Look);
  v(_ship);
  v(_uiIcon);
  v(_uiText);
}

void TriggerShip::Start() {
  World& world = gameObject()->world();
  _ship.Reset(world.FindObjectOfType<MoveShip>());
  if (GameObject* warning = world.FindWithTag(Tags::kShipCollide)) {
    _uiIcon.Reset(warning->GetComponent<UiImage>());
    if (GameObject* text = ChildAt(warning, 0)) _uiText.Reset(text->GetComponent<UiText>());
  }
  // Read before any hit, because ResetSetup paints this colour back.
  if (Look) baseColor_ = Tint::Get(Look.get());
}

void TriggerShip::OnTriggerEnter(Collider& other) {
  // Destroy1 makes further contacts do nothing until it is cleared.
  if (Aktif && !Destroy1 && other.gameObject()->CompareTag(TestRunNames::kShipTag)) Hit();
}

void TriggerShip::Hit() {
  Destroy1 = true;
  if (_ship) _ship->Blocked();
  if (_uiIcon) _uiIcon->set_enabled(true);
  if (_uiText) _uiText->set_enabled(true);
  if (BBeam) {
    if (MaterialSteel1* steel = Steel()) steel->NoColor2 = 0;
    // Sets the first pulse colour in the same call as the hit; Update writes channels 1 and 3, so
    // channel 2 keeps the zero set above.
    Update();
  } else {
    ChangeColorNonBeam();
  }
}

void TriggerShip::ChangeColorNonBeam() {
  bool modern = BridgeSetup::Instance && BridgeSetup::Instance->Modern;
  if (Road && Look) Tint::Set(Look.get(), modern ? kRoadHitModern : kRoadHitClassic);
  if (MaterialRoad* deck = Road ? Deck() : nullptr) deck->ShipColor();  // the 3D deck shown over the flat look
  if (Hydro && Beam)
    if (auto* ram = Beam->GetComponent<HydraulicOnoff>()) ram->ShipColorHydro();
}

void TriggerShip::Update() {
  if (!Destroy1 || !Aktif || !BBeam) return;
  // The sine gives 0 to 1.33 and the clamp cuts it at 1, so the colour holds at its red end while
  // the sine is 0.5 or more, a third of each cycle.
  _speed = (std::sin(static_cast<float>(engine().clock().time()) * Adjust) + 1) / 1.5f;
  float t = std::clamp(_speed, 0.0f, 1.0f);
  // At t = 0 the channels are about 76 and 140, at t = 1 about 229 and 51.
  _color = 0.3f + 0.6f * t;
  _color2 = 0.55f - 0.35f * t;
  if (MaterialSteel1* steel = Steel()) {
    steel->NoColor1 = static_cast<std::uint8_t>(_color * 255);
    steel->NoColor3 = static_cast<std::uint8_t>(_color2 * 255);
  }
}

MaterialRoad* TriggerShip::Deck() const {
  auto* beam = Beam ? Beam->GetComponent<BridgeBeam>() : nullptr;
  return beam && beam->BeamObj ? beam->BeamObj->GetComponent<MaterialRoad>() : nullptr;
}

// Returns null when the beam, its BeamObj or the material is absent, so callers test the result.
MaterialSteel1* TriggerShip::Steel() const {
  auto* beam = Beam ? Beam->GetComponent<BridgeBeam>() : nullptr;
  return beam && beam->BeamObj ? beam->BeamObj->GetComponent<MaterialSteel1>() : nullptr;
}

void TriggerShip::ResetSetup() {
  // A hit steel beam gets its base colour back from its material at the next run.
  if (Road && Look) Tint::Set(Look.get(), baseColor_);
  if (MaterialRoad* deck = Road ? Deck() : nullptr) deck->ResetShipColor();
  if (Hydro && Beam)
    if (auto* ram = Beam->GetComponent<HydraulicOnoff>()) ram->ResetShipColorHydro();
}

}  // namespace tw
