/*
 * Joins a beam end to the node or anchor body it enters by connecting its own hinge to that body.
 * Start adds the hinge that the trigger callbacks connect later. OnJointBreak sets Broken, which
 * keeps node bodies from being joined until DrawBroke adds a hinge anew.
 */
#include "construction/PointDetect3DNon.h"

#include <string>

#include "construction/AnchorSnap.h"
#include "construction/BridgeBeam.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Tags.h"

namespace tw {
void PointDetect3DNon::Start() {
  _hinge.Add(*gameObject(), false);
  // Without a BeamSetup, Setup stays empty and BeamBuilding reads true, so the end still joins.
  Setup.Reset(BeamSetup ? BeamSetup->GetComponent<BridgeBeam>() : nullptr);
  originalPos = transform().position();
}

// The beam's OnOff is refreshed only while building and reads false in the test run, so
// these joins happen in both stages.
bool PointDetect3DNon::BeamBuilding() const { return !Setup || !Setup->OnOff; }

void PointDetect3DNon::OnTriggerEnter(Collider& other) {
  // Stands before the BeamBuilding test, so the beam is flagged whatever its OnOff reads.
  if (other.CompareTag(Tags::kDestroy) && Setup) Setup->Destroy3 = true;
  if (!BeamBuilding()) return;
  // Broken bars only node bodies; an anchor is joined even after a break.
  if (other.CompareTag(Tags::kDetectPoint) && !Broken) {
    _hinge.ConnectTo(*other.gameObject());
  } else if (other.CompareTag(Tags::kAnchorPoint)) {
    if (auto* part = other.gameObject()->GetComponent<AnchorSnap>()) part->IsTouch();
    _hinge.ConnectTo(*other.gameObject());
    AnchorPointBool = true;
  }
}

void PointDetect3DNon::OnTriggerExit(Collider& other) {
  if (!BeamBuilding()) return;
  if (other.CompareTag(Tags::kDetectPoint)) AnchorPointBool = false;
  if (other.CompareTag(Tags::kAnchorPoint))
    if (auto* part = other.gameObject()->GetComponent<AnchorSnap>()) part->NonTouch();
}

void PointDetect3DNon::OnJointBreak(float breakForce) {
  Broken = true;
  Log::Debug("A joint has just been broken!, force: " + std::to_string(breakForce));
}

// Hands on the anchor contact as recorded so far, together with the break limit.
void PointDetect3DNon::Play() { _hinge.Play(AnchorPointBool, TargetForce); }

void PointDetect3DNon::Draw() { _hinge.SetBreak(Joint::kInfinity); }

void PointDetect3DNon::DrawBroke() {
  _hinge.Add(*gameObject(), false);
  Broken = false;
}

}  // namespace tw
