/*
 * Sails the stage's ship and decides when the vehicle may go. OnPlay readies a run, Update moves
 * the ship once the rams counted in CountStop match the rams present, and OnTriggerEnter ends the
 * voyage and sends the span back. UpdateAllowColor turns those counts into AllowColor, which the
 * vehicle and the decks read. Blocked and RamBroke end a run that can no longer succeed, and
 * OnSetup puts the ship back for building.
 */
#include "testrun/MoveShip.h"

#include <algorithm>

#include "construction/BridgeSetup.h"
#include "construction/StageUi.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shared/ChildAt.h"
#include "shared/Tags.h"
#include "structure/HydroStart.h"
#include "testrun/NewPower.h"
#include "testrun/TestRunNames.h"

namespace tw {

void MoveShip::VisitRefs(RefVisitor& v) {
  v(Setup);
  v(Cosmetic);
  v(_hydro);
  for (auto& r : _cosmeticRend) v(r);
  v(_col);
}

void MoveShip::Start() {
  // The starter belongs to the gameplay scene, not to the stage that carries the ship.
  if (!Setup) Setup.Reset(gameObject()->world().Find(TestRunNames::kBridgeSetupObject));
  if (Setup) _hydro.Reset(Setup->GetComponent<HydroStart>());
  if (Cosmetic)
    for (Renderer* r : Cosmetic->GetComponentsInChildren<Renderer>(true)) {
      _cosmeticRend.emplace_back(r);
      // Stored at the same index as its renderer, because SetAlpha pairs the two lists by
      // position; a renderer without a material counts as white.
      baseColors_.push_back(r->sharedMaterial ? r->sharedMaterial->color : Color{1, 1, 1, 1});
    }
  _col.Reset(gameObject()->GetComponent<BoxCollider>());
  _originalPos = transform().position();
  movementSpeed = 2 * SpeedShip;
  _alpha = 1;
}

void MoveShip::OnPlay() {
  // The count must be fresh before TanpaHydroBeam is worked out: with CountStop at 0, that flag
  // holds only if the stage has no ram.
  RefreshHydraulicCount();
  movementSpeed = 2 * SpeedShip;
  TanpaHydroBeam = NonHydroMap && _hydraulicCount == CountStop;
  Hit = false;
  RamBroken = false;
  PassedSeconds = -1;
  playTime_ = engine().clock().time();
  // Not the last run's value: the vehicle may look before this run's first frame.
  UpdateAllowColor();
}

void MoveShip::OnSetup() {
  _nonHydroMapFinish = false;
  if (_col) _col->set_enabled(true);
  transform().set_position(_originalPos);
  _fading = false;
  movementSpeed = SpeedShip;
  SetAlpha(1);
}

void MoveShip::RefreshHydraulicCount() {
  int n = static_cast<int>(gameObject()->world().FindGameObjectsWithTag(Tags::kHydraulic).size());
  // The cache starts at -1, so even a first count of 0 is stored.
  if (n != _hydraulicCountCached) _hydraulicCount = _hydraulicCountCached = n;
}

bool MoveShip::HasLane() const { return static_cast<bool>(_col); }

bool MoveShip::HydraulicSpan() const { return _hydro && _hydro->HydraulicMap; }

void MoveShip::SetAlpha(float alpha) {
  _alpha = alpha;
  // The model keeps its colours; only its opacity changes.
  for (size_t i = 0; i < _cosmeticRend.size(); ++i)
    if (Renderer* r = _cosmeticRend[i].get()) {
      Material& m = r->material();
      m.color = baseColors_[i];
      m.color.a = alpha;
      m.transparent = alpha < 1;
    }
}

// Opacity falls by dt / kFadeSeconds and stops at 0: a frame of 0.05 s takes off 0.03.
void MoveShip::Fade(float dt) {
  // The same 100 steps of 1 % as at 60 frames per second, at any frame rate.
  if (_fading && _alpha > 0) SetAlpha(std::max(_alpha - dt / kFadeSeconds, 0.0f));
}

void MoveShip::Update() {
  float dt = engine().clock().deltaTime();
  RefreshHydraulicCount();
  Fade(dt);
  BridgeSetup* setup = BridgeSetup::Instance;
  if (!setup || !setup->OnOff2) return;
  // On a span stage with two rams the ship waits until CountStop is 2; a NonHydroMap ship does not
  // wait.
  if (HasLane() && (NonHydroMap || (HydraulicSpan() && _hydraulicCount == CountStop)))
    transform().set_position(transform().position() + transform().forward() * (movementSpeed * dt));
  UpdateAllowColor();
}

// On a span stage with two rams this turns true when CountAllow reaches 2. Without a span it is
// true at once, except in a TanpaHydroBeam run, which waits for the end of the lane.
void MoveShip::UpdateAllowColor() {
  if (HydraulicSpan())
    AllowColor = CountAllow == _hydraulicCount || (TanpaHydroBeam && _nonHydroMapFinish);
  else
    AllowColor = !TanpaHydroBeam || _nonHydroMapFinish;
}

void MoveShip::OnTriggerEnter(Collider& other) {
  GameObject* o = other.gameObject();
  if (o->CompareTag(Tags::kShipLaneEnd)) {
    // Clearing the count breaks the match that Update sails on; the zero speed also stops a
    // NonHydroMap ship, which ignores the count.
    CountStop = 0;
    movementSpeed = 0;
    // Only the box is switched off; the reference stays, so HasLane still holds, and OnSetup
    // switches the box on again.
    if (_col) _col->set_enabled(false);
    if (_hydro) _hydro->Back();
    if (TanpaHydroBeam) _nonHydroMapFinish = true;
    PassedSeconds = static_cast<float>(engine().clock().time() - playTime_);
  } else if (o->CompareTag(Tags::kShipFade)) {
    _fading = true;
  }
}

void MoveShip::Blocked() {
  movementSpeed = 0;
  // Several probes may meet the ship, but the warning and the failure go out once per run; OnPlay
  // clears the flag.
  if (Hit) return;
  Hit = true;
  Warn(TestRunNames::kShipHitWarning);  // the probe shows it; the text may still say a ram broke
  FailRun();
}

void MoveShip::RamBroke() {
  // Once AllowColor is true the vehicle no longer depends on the rams, so a later break does not
  // end the run.
  if (!HydraulicSpan() || AllowColor || Hit || RamBroken) return;
  RamBroken = true;
  Warn(TestRunNames::kRamBrokeWarning);
  FailRun();
}

void MoveShip::Warn(const char* text) {
  GameObject* warning = gameObject()->world().FindWithTag(Tags::kShipCollide);
  if (!warning) return;
  if (auto* image = warning->GetComponent<UiImage>()) image->set_enabled(true);
  if (GameObject* label = ChildAt(warning, 0)) {
    StageUi::SetText(label, text);
    if (auto* t = label->GetComponent<UiText>()) t->set_enabled(true);
  }
}

void MoveShip::FailRun() {
  // Nothing can pass any more: hand the run over as failed, as a fall does.
  for (NewPower* vehicle : gameObject()->world().FindObjectsOfType<NewPower>()) vehicle->ShipBlocked();
}

}  // namespace tw
