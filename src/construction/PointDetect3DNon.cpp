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
namespace {
void SetBreak(HingeJoint* h, float force) {
  if (!h) return;
  h->set_breakForce(force);
  h->set_breakTorque(force);
}
}  // namespace

void PointDetect3DNon::Start() {
  AddHinge();
  Setup.Reset(BeamSetup ? BeamSetup->GetComponent<BridgeBeam>() : nullptr);
  originalPos = transform().position();
}

HingeJoint* PointDetect3DNon::hinge() const {
  HingeJoint* h = _hinge.get();
  return h && !h->destroy_pending() ? h : nullptr;
}

void PointDetect3DNon::AddHinge() {
  _hinge.Reset(gameObject()->AddComponent<HingeJoint>());
  SetBreak(_hinge.get(), Joint::kInfinity);
}

// The beam's OnOff is refreshed only while building and reads false in the test run, so
// these joins happen in both stages.
bool PointDetect3DNon::BeamBuilding() const { return !Setup || !Setup->OnOff; }

void PointDetect3DNon::HingeTo(GameObject* other) {
  HingeJoint* h = hinge();
  if (!h) return;
  h->set_axis({0, 0, 1});
  h->set_anchor({0, 0, 0});
  h->set_connectedBody(other->GetComponent<Rigidbody>());
}

void PointDetect3DNon::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(Tags::kDestroy) && Setup) Setup->Destroy3 = true;
  if (!BeamBuilding()) return;
  if (other.CompareTag(Tags::kDetectPoint) && !Broken) {
    HingeTo(other.gameObject());
  } else if (other.CompareTag(Tags::kAnchorPoint)) {
    if (auto* part = other.gameObject()->GetComponent<AnchorSnap>()) part->IsTouch();
    HingeTo(other.gameObject());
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

void PointDetect3DNon::Play() { SetBreak(hinge(), AnchorPointBool ? 10000.0f : TargetForce); }

void PointDetect3DNon::Draw() { SetBreak(hinge(), Joint::kInfinity); }

void PointDetect3DNon::DrawBroke() {
  AddHinge();
  Broken = false;
}

}  // namespace tw
