/*
 * Fits a trailer to the truck that pulls it. Awake stores the start pose for ResetPosition. Start
 * looks up the Adjust_Vehicle and, if it is a head truck, starts a coroutine that derives the
 * trailer's masses and suspension from the truck's mass.
 */
#include "testrun/Truck_Control.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody.h"  // before the wheel: its joint header needs the body
#include "platform/physics/WheelCollider.h"
#include "testrun/Adjust_Vehicle.h"

namespace tw {

void Truck_Control::Awake() {
  originalPosition = transform().position();
  originalRotation = transform().rotation();
}

void Truck_Control::Start() {
  adjust_Vh.Reset(gameObject()->world().FindObjectOfType<Adjust_Vehicle>());
  if (adjust_Vh && adjust_Vh->HeadTruck) StartCoroutine(AdjustAfter(1.5f));
}

Routine Truck_Control::AdjustAfter(float delay) {
  co_await WaitForSeconds{delay};
  // The vehicle may have gone during the wait.
  if (!adjust_Vh) co_return;
  // A mass of 1000 gives 100 per wheel, spring 8000 and damper 600.
  _massWheel = adjust_Vh->Mass / 10;
  _Spring = 80 * _massWheel;
  _Damper = 6 * _massWheel;
  ThisTrailer_Mass = adjust_Vh->Mass;
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->set_mass(ThisTrailer_Mass);
  for (auto* w : {&wheel1, &wheel2, &wheel3, &wheel4}) {
    if (!*w) continue;
    (*w)->mass = _massWheel;
    (*w)->suspensionSpring.spring = _Spring;
    (*w)->suspensionSpring.damper = _Damper;
  }
  // Adds to a running total, so a second run would count the trailer twice; a mass of 1000 adds
  // 1000 + 4 * 100 = 1400.
  adjust_Vh->READ_TotalMass += ThisTrailer_Mass + 4 * _massWheel;
}

void Truck_Control::ResetPosition() {
  if (auto* body = gameObject()->GetComponent<Rigidbody>())
    body->Teleport(originalPosition, originalRotation);
  else {
    transform().set_position(originalPosition);
    transform().set_rotation(originalRotation);
  }
  Log::Debug("reset trailer Pos");
}

void Truck_Control::VisitRefs(RefVisitor& v) {
  v(wheel1);
  v(wheel2);
  v(wheel3);
  v(wheel4);
  v(adjust_Vh);
}

}  // namespace tw
