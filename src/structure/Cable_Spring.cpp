#include "structure/Cable_Spring.h"

#include <algorithm>

#include "construction/BridgeBeam.h"
#include "platform/engine/World.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "structure/HingeController.h"

namespace tw {

namespace {
// A push above this (N) slackens the cable: the end bodies' own weight stays below it.
constexpr float kPushToSlacken = 50;
}  // namespace

void Cable_Spring::Start() {
  if (cekcek) _beam.Reset(cekcek->GetComponent<BridgeBeam>());
  _startHinge.Reset(gameObject()->GetComponent<HingeController>());
  if (End) _endHinge.Reset(End->GetComponent<HingeController>());
}

bool Cable_Spring::Broken() const { return (_startHinge && _startHinge->Broken) || (_endHinge && _endHinge->Broken); }

float Cable_Spring::EndDistance() const {
  return End ? Vec3::Distance(transform().position(), End->transform().position()) : 0;
}

void Cable_Spring::Update() {
  if (inPlay_ || Broken() || !_beam) return;
  RestLength = _beam->Length + kSlack;
}

void Cable_Spring::InPlay() { inPlay_ = true; }

void Cable_Spring::InSetup() {
  inPlay_ = false;
  Loosen();
}

void Cable_Spring::FixedUpdate() {
  if (!inPlay_ || !End) return;
  if (Taut) {
    if (!Spring) {  // removed from outside (its body went)
      Taut = false;
      return;
    }
    Vec3 along = End->transform().position() - transform().position();
    float n = along.Length();
    if (n > 0 && Vec3::Dot(Spring->currentForce(), along / n) < -kPushToSlacken) Loosen();
  } else if (!Broken() && EndDistance() >= RestLength) {
    Tighten();
  }
}

void Cable_Spring::Tighten() {
  auto* endBody = End ? End->GetComponent<Rigidbody>() : nullptr;
  if (!endBody || RestLength <= 0) return;
  Vec3 along = End->transform().position() - transform().position();
  float n = along.Length();
  if (n <= 0) return;
  auto* link = gameObject()->AddComponent<HingeJoint>();
  link->set_axis({0, 0, 1});
  link->set_autoConfigureConnectedAnchor(false);
  // The pin sits where the cable reaches at its length, in this body's turned frame.
  link->set_anchor(transform().InverseTransformDirection(along / n) * RestLength);
  link->set_connectedAnchor({0, 0, 0});
  link->set_connectedBody(endBody);
  Spring.Reset(link);
  Taut = true;
}

void Cable_Spring::Loosen() {
  if (Spring) {
    Spring->set_enabled(false);  // out of the world now, removed at the end of the frame
    gameObject()->world().Destroy(Spring.get());
  }
  Spring.Reset(nullptr);
  Taut = false;
}

float Cable_Spring::Tension() const {
  if (!Taut || !Spring || !End) return 0;
  Vec3 along = End->transform().position() - transform().position();
  float n = along.Length();
  return n > 0 ? std::max(0.0f, Vec3::Dot(Spring->currentForce(), along / n)) : 0;
}

}  // namespace tw
