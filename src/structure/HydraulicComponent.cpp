/*
 * Drives a hydraulic ram by rewriting its spring's distance limits frame by frame. While building,
 * Idle holds the rest length and clears the run's progress; in a test run RunStrokes moves the
 * limits through a first stroke and a return, gated by the HydroStart switches, and CountForShip
 * reports finished strokes to the ship. The stop flags carry progress between frames, so a
 * finished stroke stays finished until Idle runs again.
 */
#include "structure/HydraulicComponent.h"

#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "structure/HingeController.h"
#include "structure/HydroStart.h"
#include "testrun/MoveShip.h"

namespace tw {

void HydraulicComponent::VisitRefs(RefVisitor& v) {
  v(Spring);
  v(SpringTarget);
  v(Cosmetic3D);
  v(suwo);
  v(Setup);
  v(Ship);
  v(ScriptHydro);
  v(hinge_);
}

// A 4 m ram gets a factor of about 1.49, so it extends to roughly 5.97 m.
float HydraulicComponent::ExtendFactor(float length) { return 1 + std::pow(length, 1.15f) / 10; }
// The same 4 m ram reversed gets about 0.65 and retracts to roughly 2.59 m.
float HydraulicComponent::RetractFactor(float length) { return 0.8f - std::pow(length, 0.3f) / 10; }

void HydraulicComponent::Awake() {
  if (!Spring) Spring.Reset(gameObject()->GetComponent<SpringJoint>());
  // Recorded before Update starts to rewrite the distances, so that ResetBroke can give a new
  // spring the template's values.
  if (SpringJoint* s = Spring.get()) {
    SpringValue = s->spring();
    DamperValue = s->damper();
    MaxDistValue = s->maxDistance();
    MinDistValue = s->minDistance();
    ToleranceValue = s->tolerance();
  }
}

void HydraulicComponent::Start() {
  World& world = gameObject()->world();
  Ship.Reset(world.FindObjectOfType<MoveShip>());
  Setup.Reset(world.FindObjectOfType<BridgeSetup>());
  ScriptHydro.Reset(world.FindObjectOfType<HydroStart>());
  // Climbs to the nearest ancestor that has a BridgeBeam; a beam already set is kept.
  for (Transform* t = transform().parent(); t && !suwo; t = t->parent()) suwo.Reset(t->gameObject()->GetComponent<BridgeBeam>());
  hinge_.Reset(gameObject()->GetComponent<HingeController>());
}

void HydraulicComponent::ResetBroke() {
  if (Cosmetic3D) Cosmetic3D->SetActive(true);
  SpringJoint* s = Spring.get();
  if (!s) return;
  s->set_spring(SpringValue);
  s->set_damper(DamperValue);
  s->set_maxDistance(MaxDistValue);
  s->set_minDistance(MinDistValue);
  s->set_tolerance(ToleranceValue);
  s->set_autoConfigureConnectedAnchor(false);
  s->set_connectedAnchor({0, 0, 0});
}

// Moves both limits by the same amount, which keeps the spring a rod without play. The spring must
// exist, as Update ensures before it calls RunStrokes.
void HydraulicComponent::Stroke(float signedSpeed, float dt) {
  SpringJoint* s = Spring.get();
  s->set_maxDistance(s->maxDistance() + signedSpeed * dt);
  s->set_minDistance(s->minDistance() + signedSpeed * dt);
  Penambahan += 0.5f * signedSpeed * dt;
}

void HydraulicComponent::Update() {
  float length = suwo ? suwo->Length : 0;
  float dt = engine().clock().deltaTime();
  IsBroken = hinge_ && hinge_->Broken;
  if (IsReversed)
    LengthMust2 = RetractFactor(length);
  else
    LengthMust = ExtendFactor(length);
  OnOff2 = Setup && Setup->OnOff2;
  SpringJoint* spring = Spring.get();  // gone once the joint broke, until the beam makes a new one
  if (!OnOff2) {
    Idle(spring, length);
    return;
  }
  // The latch tells the ship once per run; Idle releases it.
  if (IsBroken && !breakReported_ && Ship) {
    breakReported_ = true;
    Ship->RamBroke();  // on a span stage the ship and the vehicle would wait for ever
  }
  if (spring) RunStrokes(*spring, length, dt);
  // Out past the mark and back: the hinge-marked nodes weld shut again.
  if (stopmid && stopmin && Setup) Setup->HydroConnect = true;
  CountForShip();
}

void HydraulicComponent::RunStrokes(SpringJoint& spring, float length, float dt) {
  bool start = ScriptHydro && ScriptHydro->StartHydro;
  bool back = ScriptHydro && ScriptHydro->Reversehydro;
  if (IsBroken) return;  // a broken ram stays where it is and reports nothing more
  // Wakes the body once per return stroke, and the first stroke arms it again.
  auto wake = [&] {
    if (WakeUp) return;
    if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->WakeUp();
    WakeUp = true;
  };
  if (!IsReversed) {
    if (!stopplus && start) {
      Stroke(Increase, dt);
      WakeUp = false;
      if (spring.maxDistance() >= LengthMust * length) stopplus = true;
      // For the 4 m ram this mark lies near 5.37 m, reached before the stop at 5.97 m.
      if (spring.maxDistance() >= 0.9f * LengthMust * length) stopmid = true;
    }
    if (!stopmin && back) {
      Stroke(-Increase, dt);
      wake();
      if (spring.maxDistance() < length) stopmin = true;
    }
    return;
  }
  if (!stopplus && start) {
    Stroke(-Increase, dt);
    WakeUp = false;
    if (spring.maxDistance() <= LengthMust2 * length) stopplus = true;
    if (spring.maxDistance() <= 1.1f * LengthMust2 * length) stopmid = true;
  }
  if (!stopmin && back) {
    Stroke(Increase, dt);
    if (spring.maxDistance() > length) stopmin = true;
    wake();
  }
}

// Adds this ram at most once per run to each of the ship's two counts. The return counts only if
// the first stroke was completed, and a ram that breaks adds nothing more, though what it added
// before stays.
void HydraulicComponent::CountForShip() {
  if (!stopplus || IsBroken || !Ship) return;
  if (!CekPlus) {
    Ship->CountStop += 1;
    CekPlus = true;
  }
  if (stopmid && stopmin && !CekMin) {
    Ship->CountAllow += 1;
    CekMin = true;
  }
}

void HydraulicComponent::Idle(SpringJoint* spring, float length) {
  if (spring && !OnOff4 && !IsBroken) {
    // The rest length is 1 % under the built one, 3.96 m for a 4 m beam, and a run starts from
    // there.
    spring->set_maxDistance(length - 0.01f * length);
    spring->set_minDistance(length - 0.01f * length);
  }
  stopplus = stopmin = stopmid = CekPlus = CekMin = breakReported_ = false;
  if (Ship) {
    Ship->CountStop = 0;
    Ship->CountAllow = 0;
  }
  Penambahan = 0;
}

}  // namespace tw
