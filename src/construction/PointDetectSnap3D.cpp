/*
 * Hinges a beam end to the node or anchor body it enters, picking the node body by which side of
 * the beam it lies on. Update keeps the beam's x fresh for the trigger callbacks, which compare it
 * with the x of what was entered. They also leave the RedTag flags and AnchorPointBool behind for
 * later readers, the latter for Play. A break sets Broken, and node bodies are then refused until
 * DrawBroke.
 */
#include "construction/PointDetectSnap3D.h"

#include <string>

#include "construction/BridgeBeam.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"
#include "structure/ExplosionScript.h"

namespace tw {
void PointDetectSnap3D::Start() {
  Audio.Reset(gameObject()->world().FindObjectOfType<AudioManager>());
  _hinge.Add(*gameObject(), true);
  Explode.Reset(explodeObj ? explodeObj->GetComponent<ExplosionScript>() : nullptr);
  Setup.Reset(BeamSetup ? BeamSetup->GetComponent<BridgeBeam>() : nullptr);
  originalPos = transform().position();
}

void PointDetectSnap3D::Update() {
  // Without a Beam the value stays 0, and sides are judged against x = 0.
  if (Beam) VektorBeam = Beam->transform().position().x;
}

void PointDetectSnap3D::HingeTo(GameObject* other) {
  _hinge.ConnectTo(*other);
  if (auto* sprite = other->GetComponent<SpriteRenderer>()) sprite->set_enabled(true);
}

void PointDetectSnap3D::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(Tags::kDestroy) && Setup) Setup->Destroy3 = true;
  if (Setup && Setup->OnOff) return;  // reads false in both stages (see BridgeBeam::OnOff)
  float x = other.transform().position().x;
  if (other.CompareTag(Tags::kTrigRed)) {
    // Compares with the last node point entered, not with the marker's own x: beam at 3 and node
    // at 1 give RedTagKanan.
    RedTagKanan = VektorBeam >= VektorOther;
    RedTagKiri = !RedTagKanan;
  } else if (other.CompareTag(Tags::kDetectPoint) && !Broken) {
    VektorOther = x;
    // With the beam at x = 2, a DetectPoint at 2 joins and a DetectPoint1 at 2 does not, so a tie
    // goes to one body only.
    if (x <= VektorBeam) HingeTo(other.gameObject());
  } else if (other.CompareTag(Tags::kDetectPoint1) && !Broken) {
    VektorOther = x;
    if (x > VektorBeam) HingeTo(other.gameObject());
  } else if (other.CompareTag(Tags::kAnchorPoint)) {
    HingeTo(other.gameObject());
    AnchorPointBool = true;
  }
}

void PointDetectSnap3D::OnTriggerExit(Collider& other) {
  if (other.CompareTag(Tags::kDetectPoint)) AnchorPointBool = false;
  if (other.CompareTag(Tags::kTrigRed)) RedTagKanan = RedTagKiri = false;
}

void PointDetectSnap3D::OnJointBreak(float breakForce) {
  if (Audio) Audio->Break();
  Broken = true;
  if (Explode) Explode->Explode();
  Log::Debug("Joint Hancur, force: " + std::to_string(breakForce));
}

void PointDetectSnap3D::Play() { _hinge.Play(AnchorPointBool, TargetForce); }

void PointDetectSnap3D::Draw() { _hinge.SetBreak(Joint::kInfinity); }

void PointDetectSnap3D::DrawBroke() {
  _hinge.Add(*gameObject(), true);
  Broken = false;
}

}  // namespace tw
