/*
 * Runs two trailer set-ups. Trailer_Whell stores its pose in Awake and writes it back in
 * ResetPosition; Trailer_Whell_V2 copies each physics wheel's world pose onto its model in Update
 * while the body moves. Both place the body's centre of mass at a marker in Start and write a tiny
 * motor torque in Update.
 */
#include "testrun/Trailer_Whell.h"

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace tw {

void Trailer_Whell::VisitRefs(RefVisitor& v) {
  for (Ref<WheelCollider>* w : {&frontLeft, &frontRight, &rearLeft, &rearRight}) v(*w);
  for (Ref<GameObject>* o : {&CenterOfMassa, &frontLeftModel, &frontRightModel, &rearLeftModel, &rearRightModel}) v(*o);
}

void Trailer_Whell::Awake() {
  originalPosition = transform().position();
  originalRotation = transform().rotation();
}

void Trailer_Whell::Start() {
  // The marker's local position is used directly as the body's centre, so the marker has to be a
  // direct child of the trailer.
  if (auto* body = gameObject()->GetComponent<Rigidbody>(); body && CenterOfMassa)
    body->set_centerOfMass(CenterOfMassa->transform().localPosition());
}

void Trailer_Whell::Update() {
  if (rearLeft) rearLeft->motorTorque = motorForce * 0.00001f;
}

void Trailer_Whell::ResetPosition() {
  transform().set_position(originalPosition);
  transform().set_rotation(originalRotation);
  Log::Debug("reset trailer Pos");
}

void Trailer_Whell_V2::TrailerWheel::Torque(float torque) {
  if (wheelCollider) wheelCollider->motorTorque = torque;
}

void Trailer_Whell_V2::TrailerWheel::Brake(float torque) {
  if (wheelCollider) wheelCollider->brakeTorque = torque;
}

void Trailer_Whell_V2::VisitRefs(RefVisitor& v) {
  v(COM);
  for (auto& w : trailerWheels) {
    v(w.wheelCollider);
    v(w.wheelModel);
  }
}

void Trailer_Whell_V2::Start() {
  // Going through the world position lets the marker sit at any depth, or outside the trailer's
  // hierarchy.
  if (auto* body = gameObject()->GetComponent<Rigidbody>(); body && COM)
    body->set_centerOfMass(transform().InverseTransformPoint(COM->transform().position()));
}

void Trailer_Whell_V2::Update() {
  auto* body = gameObject()->GetComponent<Rigidbody>();
  // Without a Rigidbody this stays false, so the models keep following the wheels.
  isSleeping = body && body->velocity().Length() < 0.01f && body->angularVelocity().Length() < 0.01f;
  if (!isSleeping) {
    for (auto& w : trailerWheels) {
      if (!w.wheelModel) {
        const std::string& n = gameObject()->name();
        Log::Error(n + " wheel of the " + n + " is missing wheel model. This wheel is disabled");
        // One missing model switches off the whole component, and the return skips the torque
        // below.
        set_enabled(false);
        return;
      }
      if (!w.wheelCollider) continue;
      Vec3 p;
      Quat q;
      w.wheelCollider->GetWorldPose(p, q);
      w.wheelModel->transform().SetPositionAndRotation(p, q);
    }
  }
  for (auto& w : trailerWheels) w.Torque(1e-12f);
}

}  // namespace tw
